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
// The activity order of every rubric list: the number as text (Spanish
// order, case ignored: "10" before "2"), ties by key.
inline constexpr const char *kRubricOrder = " ORDER BY tblTareasRubrica.Num COLLATE ES, tblTareasRubrica.Id";
