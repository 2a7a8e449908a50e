/*
 * Places cells by hand, without a layout object. place() sets the geometries and heightForWidth()
 * reports the height they need; both start from cellWidth() and repeat the same row arithmetic, so
 * they have to change together.
 */
#include "SceneGridBox.h"

#include "SceneCover.h"
#include "SceneGridCell.h"

#include <QtMath>

SceneGridBox::SceneGridBox(QWidget *parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

double SceneGridBox::cellWidth(double width)
{
    // For a width of 912: 912 - 64 - 48 leaves 800, so 200 for each cell. Below 112 nothing is
    // left and the result stays 0.
    return std::max(0.0, (width - 2 * side - (columns - 1) * gap) / columns);
}

void SceneGridBox::addCell(SceneGridCell *cell)
{
    cell->setParent(this);
    _cells.append(cell);
    place();
    updateGeometry();
}

int SceneGridBox::heightForWidth(int width) const
{
    // Rounds up: 5 cells give (5 + 3) / 4 = 2 rows. At a width of 912 that is 2 * 260 + 16 = 536
    // pixels high.
    const int rows = (int(_cells.size()) + columns - 1) / columns;
    if (rows == 0)
        return 0;
    const double cell = cellWidth(width) + textHeight;
    return qCeil(rows * cell + (rows - 1) * gap);
}

QSize SceneGridBox::sizeHint() const
{
    // Asks for at least 512 pixels, which is 100 per cell.
    const int width = std::max(this->width(), 2 * side + columns * 100 + (columns - 1) * gap);
    return {width, heightForWidth(width)};
}

void SceneGridBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void SceneGridBox::place()
{
    const double cell = cellWidth(width());
    for (int index = 0; index < _cells.size(); ++index) {
        const int row = index / columns;
        const int column = index % columns;
        SceneGridCell *item = _cells[index];
        item->cover()->setFixedHeight(qRound(cell));
        item->setGeometry(qRound(side + column * (cell + gap)), qRound(row * (cell + textHeight + gap)), qRound(cell),
                          qRound(cell + textHeight));
        // setParent() hides a widget, so a cell added to a visible box needs showing.
        item->show();
    }
}
