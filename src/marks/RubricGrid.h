#pragma once
// Small pieces the rubric windows share.
#include <QString>
#include <Qt>

class Grid;

// Header and cells of a column take the same alignment.
void AlignRubricColumn(Grid *grid, int column, Qt::Alignment alignment);
// Makes `row` current from code, scrolls it to the top of the grid and
// selects it from column `first` to `last`.
void ShowRowAtTop(Grid *grid, int row, int first, int last);
// What an activity may hold, whoever writes it (its record, the copy from
// another year): a weight in percent that single precision holds (finite:
// "1e40" would be stored and shown as infinity), and a maximum that is a
// whole number from 0 to 255.
bool IsRubricWeight(double weight);
bool IsRubricMaximum(double maximum);
// The activity order of every rubric list: the number as text (Spanish
// order, case ignored: "10" before "2"), ties by key.
inline constexpr const char *kRubricOrder = " ORDER BY tblTareasRubrica.Num COLLATE ES, tblTareasRubrica.Id";
