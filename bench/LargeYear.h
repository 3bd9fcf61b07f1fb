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
// Rubrics: 8 activities on every task of type 1 and a value for each of
// their marks (LargeYearRubrics.cpp), inside FillLargeYear's transaction.
void FillLargeYearRubrics();

// Opens the large year on the shared connection, made once per run in a
// temporary folder and kept for every benchmark after it. False when it
// cannot be made.
bool LargeYearOpen();
