/*
 * Checks a rubric activity's weight and maximum, gives a grid column and its header one alignment,
 * and shows a row selected at the top of a grid.
 */
#include "marks/RubricGrid.h"

#include <cmath>

#include "data/Numbers.h"
#include "ui/Grid.h"

bool IsRubricWeight(double weight)
{
    return ToSingle(weight).has_value();
}

bool IsRubricMaximum(double maximum)
{
    // A fraction fails the comparison with nearbyint; NaN fails every comparison, so it is refused
    // too.
    return maximum >= 0 && maximum <= 255 && maximum == std::nearbyint(maximum);
}

void AlignRubricColumn(Grid *grid, int column, Qt::Alignment alignment)
{
    grid->setColumnAlignment(column, alignment);
    if (QTableWidgetItem *header = grid->horizontalHeaderItem(column))
        header->setTextAlignment(alignment);
}

void ShowRowAtTop(Grid *grid, int row, int first, int last)
{
    // An out-of-range row, including -1, does nothing.
    if (row < 0 || row >= grid->rowCount())
        return;
    grid->setCurrentCellQuietly(row, first);
    grid->selectRowQuietly(row, first, last);
    if (QTableWidgetItem *it = grid->item(row, last))
        grid->scrollToItem(it, QAbstractItemView::PositionAtTop);
}
