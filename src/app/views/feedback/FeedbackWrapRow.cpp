/*
 * Places equal tiles left to right in rows that wrap, and works out the height those rows need
 * from the same column count, so a height-for-width layout can give them room.
 */
#include "FeedbackWrapRow.h"

FeedbackWrapRow::FeedbackWrapRow(QSize tile, int gap, QWidget *parent)
    : QWidget(parent)
    , _tile(tile)
    , _gap(gap)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void FeedbackWrapRow::addTile(QWidget *tile)
{
    tile->setParent(this);
    tile->setFixedSize(_tile);
    _tiles << tile;
    tile->show();
    updateGeometry();
    // A new tile may leave the row's size unchanged, which brings no resize event, so the tiles
    // are placed directly; the handler doesn't read its event.
    resizeEvent(nullptr);
}

int FeedbackWrapRow::perRow(int width) const
{
    // The last tile needs no gap, so one is added to the width: 100 with tiles of 30 and gaps of 5
    // gives 105 / 35 = 3. At least 1, since the callers divide by it.
    return std::max(1, (width + _gap) / (_tile.width() + _gap));
}

QSize FeedbackWrapRow::sizeHint() const
{
    const int count = int(_tiles.size());
    const int width = count == 0 ? 0 : count * _tile.width() + (count - 1) * _gap;
    return {width, heightForWidth(width)};
}

QSize FeedbackWrapRow::minimumSizeHint() const
{
    return {_tiles.isEmpty() ? 0 : _tile.width(), 0};
}

int FeedbackWrapRow::heightForWidth(int width) const
{
    if (_tiles.isEmpty())
        return 0;
    const int columns = perRow(width);
    const int rows = int((_tiles.size() + columns - 1) / columns);
    return rows * _tile.height() + (rows - 1) * _gap;
}

void FeedbackWrapRow::resizeEvent(QResizeEvent *)
{
    const int columns = perRow(width() > 0 ? width() : sizeHint().width());
    for (int i = 0; i < _tiles.size(); ++i)
        _tiles[i]->move((i % columns) * (_tile.width() + _gap), (i / columns) * (_tile.height() + _gap));
}
