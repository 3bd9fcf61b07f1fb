#pragma once
// The grade statistics of a group: for one kind of mark, how many of the
// group's marks fall in each grade band, subject by subject. No widgets; the
// statistics window and the benchmarks share these queries.
#include "data/Database.h"

// Which mark is counted: the ordinary or extraordinary final mark, the
// evaluation mark, or the recovery mark of the rows marked for recovery.
enum class StatsKind { FinalO, FinalE, Eval, Rec };

// The groups offered: (Id, Grupo), the label being course, a blank, level,
// " - " and group. Inner joins, so a group missing its course or level is
// not offered; ordered by the group's key.
ResultSet StatsGroups();

// Every evaluation as (Id, Des), ordered by key.
ResultSet StatsEvaluations();

// One row per subject with marks of the kind among the students now in
// `group` (for the evaluation kinds, of `evaluation`), ordered by subject
// key: IdMat, Des (empty when the subject row is missing) and the five band
// counts IN, SF, BE, NT, SB. The recovery kind lists the same subjects as
// the evaluation kind and counts only the rows marked for recovery.
//
// Bands, both ends included: IN 0-4.99, SF 4.999-5.99, BE 5.999-6.99,
// NT 6.999-8.99, SB 8.999-10. A mark in a gap between them, an empty mark,
// and one below 0 or above 10 count in no band. The stored REAL is compared
// as it is (8.999 read as a float would be 8.99899959, in no band).
ResultSet CountBands(StatsKind kind, int group, int evaluation = 0);
