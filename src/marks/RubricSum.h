#pragma once
// The rubric total and how a rubric sum is rounded for the mark box.
#include <QString>

class Grid;

// The rubric total of the rubric marking's grid: the points in column 8 of
// every data row, read as decimals and added up in single precision (the
// total rounded to float after each addition). 0 without data rows; the
// grid is not changed.
float fSumaRubrica(const Grid *grid);

// A rubric sum rounded to 2 decimals as the decimal it is shown as (its
// short text), a half going to the even digit: 7,125 gives 7,12 and 0,015
// gives 0,02, where rounding the binary float would give 0,01.
double RoundAsShown(float sum);
// That rounded sum as the mark box receives it ("7,5", "7,12", "0").
QString RubricMarkText(float sum);
