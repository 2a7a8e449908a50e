/*
 * Shows one group's pictures as a scrolling grid of buttons, filled in two stages. The constructor
 * builds an empty grid; start() sends the request through the item loader, and the answer reaches
 * setChildren(), which makes the cells and sizes them. Later resizes go through sizeCells() again.
 * A press leaves as childPressed with the position in the loaded list, and the same position
 * indexes both the children and the cells.
 */
#include "MaterialDropdownGroupGridView.h"

#include "components/LabelButton.h"
#include "config/CorvanaTheme.h"
#include "design/BWTextStyle.h"
#include "pickers/MouseDragScroll.h"
#include "state/CorvanaController.h"

#include "WhenAnswered.h"

#include <QAbstractButton>
#include <QGridLayout>

MaterialDropdownGroupGridView::MaterialDropdownGroupGridView(CorvanaController &controller, ItemLoader itemLoader,
                                                             int groupIndex, LabelMaterialGroup group, QWidget *parent)
    : QScrollArea(parent)
    , _controller(&controller)
    , _itemLoader(std::move(itemLoader))
    , _groupIndex(groupIndex)
    , _group(std::move(group))
    , _grid(new QWidget(this))
    , _layout(new QGridLayout(_grid))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Dragging and the wheel scroll the page; a bar would only narrow the cells.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid widget follows the viewport's width, so sizeCells() can work from the viewport
    // alone.
    setWidgetResizable(true);
    _layout->setContentsMargins(padding, padding, padding, padding);
    _layout->setSpacing(spacing);
    _layout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    setWidget(_grid);
    fillBackground(viewport(), Qt::white);
    fillBackground(_grid, Qt::white);
    _dragScroll = new MouseDragScroll(this, Qt::Vertical, this);
    _dragScroll->watch(_grid);
}

void MaterialDropdownGroupGridView::start()
{
    // Setting _started before the loader runs keeps a repeated call from asking twice, even while
    // the answer is pending. If the controller is already gone, the page stays unstarted.
    if (_started || !_controller)
        return;
    _started = true;
    whenAnswered(_itemLoader(*_controller, _group, _groupIndex), *this,
                 [this](const QList<LabelMaterialGroupChild> &children) { setChildren(children); });
}

QWidget *MaterialDropdownGroupGridView::cell(int index) const
{
    return index >= 0 && index < _cells.size() ? _cells.at(index) : nullptr;
}

void MaterialDropdownGroupGridView::setChildren(const QList<LabelMaterialGroupChild> &children)
{
    _children = children;
    const CorvanaTheme &theme = CorvanaTheme::constant();
    for (int index = 0; index < _children.size(); ++index) {
        const LabelMaterialGroupChild &child = _children.at(index);
        QWidget *preview = child.preview ? child.preview() : nullptr;
        // Outside the editor view: the cell is given the theme's colours.
        auto *cell = new LabelButton(LabelButtonOptions{.onPressed = [this, index] { emit childPressed(index); },
                                                        .contentPadding = QMargins(4, 4, 4, 4),
                                                        .fillColor = theme.backgroundColor,
                                                        .radius = theme.shape.radius,
                                                        .child = preview,
                                                        .hoverColor = theme.hoverColor,
                                                        .highlightColor = theme.selectedColor},
                                     _grid);
        cell->setObjectName(QStringLiteral("MaterialCell%1").arg(index));
        // An event filter sees only the widgets it is installed on, so each cell's surface is
        // watched besides the grid; a drag can then start on a picture.
        _dragScroll->watch(cell->surface());
        // Row by row from the left: with four columns, index 6 lands in row 1, column 2.
        _layout->addWidget(cell, index / columns, index % columns);
        _cells.append(cell);
    }
    sizeCells();
}

void MaterialDropdownGroupGridView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    sizeCells();
}

// A viewport 300 wide leaves 300 - 24 - 24 = 252 for four cells, 63 each. Integer division can
// leave up to three pixels unused, and the lower bound of 1 keeps the side positive while the
// viewport is narrower than its padding and gaps.
void MaterialDropdownGroupGridView::sizeCells()
{
    // Square cells sharing the width left by the padding and the gaps.
    const int side = std::max(1, (viewport()->width() - 2 * padding - (columns - 1) * spacing) / columns);
    for (QWidget *cell : std::as_const(_cells))
        cell->setFixedSize(side, side);
}
