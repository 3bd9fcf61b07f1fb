#pragma once
// A year ten times a busy teacher's: 30 groups of 30 students, 12 subjects,
// 3 evaluations, 4 task types with weights, 20 tasks per group in each of 4
// subjects per evaluation... and a mark for every student in every task of
// the group (about 72,000 marks).
#include <QString>

struct LargeYearSize
{
    int groups = 30;
    int studentsPerGroup = 30;
    int subjects = 12;
    int evaluations = 3;
    int taskTypes = 4;
    int subjectsPerGroup = 4;
    int tasksPerGroupAndSubject = 20;
};

// Fills the year open on the shared connection. Returns the number of marks.
int FillLargeYear(const LargeYearSize &size = {});
// Start dates for four fifths of the tasks (called by FillLargeYear).
void FillLargeYearTasks();

// The evaluation, recovery and final marks the grade statistics count.
void FillLargeYearStats(const LargeYearSize &size);
// Meetings with families (2 per student) and incidents (5 per student, one
// in ten undated), added by FillLargeYear.
void FillLargeYearTutoring(const LargeYearSize &size);
// The tutor subjects and tutoring marks (bench/LargeYearTutorMarks.cpp).
int FillLargeYearTutorMarks(const LargeYearSize &size);
// The weekly timetable: 5 days, 8 slots, sessions in 38 of the 40 cells
// (two of them without a subject).
void FillLargeYearTimetable();
// The class diary's entries and the timetable its weeks are made from.
void FillLargeYearDiary(const LargeYearSize &size);
// Rubrics: 8 activities on every task of type 1 and a value for each of
// their marks (LargeYearRubrics.cpp), inside FillLargeYear's transaction.
void FillLargeYearRubrics();

// Opens the large year on the shared connection, made once per run in a
// temporary folder and kept for every benchmark after it. False when it
// cannot be made.
bool LargeYearOpen();
