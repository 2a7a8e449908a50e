/*
 * Paints a list of emoji as square cells worked out from the widget's current width, without a
 * child widget per emoji. Painting, hover, clicks and the tone menu share the same cell
 * arithmetic, so the highlighted cell is the one a click reports. A choice leaves through the
 * callback given at construction, from a left release or from the tone menu.
 */
#include "EmojiGrid.h"

#include "EmojiCatalog.h"
#include "design/BWPalette.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

EmojiGrid::EmojiGrid(int columns, int emojiSize, std::function<void(const QString &)> onChosen, QWidget *parent)
    : QWidget(parent)
    , _columns(columns)
    , _emojiSize(emojiSize)
    , _onChosen(std::move(onChosen))
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void EmojiGrid::setEmoji(const QStringList &emoji)
{
    _emoji = emoji;
    _hovered = -1;
    // The number of rows may have changed, so the layout has to ask for the height again.
    updateGeometry();
    update();
}

// The floor of 1 keeps indexAt from dividing by zero when the widget is narrower than its columns.
// A width of 340 with 9 columns gives 37, and the last 7 pixels stay unused.
int EmojiGrid::cellSide() const
{
    return std::max(1, width() / _columns);
}

QRect EmojiGrid::cellRect(int index) const
{
    const int side = cellSide();
    return {(index % _columns) * side, (index / _columns) * side, side, side};
}

int EmojiGrid::indexAt(const QPoint &point) const
{
    const int side = cellSide();
    // Without the right-hand limit, a point in the unused strip would count as the first cell of
    // the next row.
    if (point.x() < 0 || point.y() < 0 || point.x() >= side * _columns)
        return -1;
    const int index = (point.y() / side) * _columns + point.x() / side;
    return index < _emoji.size() ? index : -1;
}

QSize EmojiGrid::sizeHint() const
{
    const int side = _emojiSize * 2;
    return {side * _columns, heightForWidth(side * _columns)};
}

int EmojiGrid::heightForWidth(int width) const
{
    // Rounds up: 10 emoji in 9 columns give (10 + 8) / 9 = 2 rows, and an empty list gives 0.
    const int rows = int((_emoji.size() + _columns - 1) / _columns);
    return rows * std::max(1, width / _columns);
}

void EmojiGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(_emojiSize);
    painter.setFont(font);
    painter.setPen(BWPalette::color(BWPalette::bodyText));
    for (int i = 0; i < _emoji.size(); ++i) {
        const QRect cell = cellRect(i);
        if (i == _hovered) {
            painter.setBrush(BWPalette::color(BWPalette::hoverHighlight));
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(cell.adjusted(2, 2, -2, -2), 4, 4);
            // The text below needs a pen again after NoPen.
            painter.setPen(BWPalette::color(BWPalette::bodyText));
        }
        painter.drawText(cell, Qt::AlignCenter, _emoji[i]);
    }
}

void EmojiGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = indexAt(event->position().toPoint());
    if (index >= 0 && _onChosen)
        _onChosen(_emoji[index]);
}

void EmojiGrid::mouseMoveEvent(QMouseEvent *event)
{
    const int index = indexAt(event->position().toPoint());
    if (index != _hovered) {
        _hovered = index;
        update();
    }
}

void EmojiGrid::leaveEvent(QEvent *)
{
    _hovered = -1;
    update();
}

void EmojiGrid::contextMenuEvent(QContextMenuEvent *event)
{
    const int index = indexAt(event->pos());
    const QStringList tones = index >= 0 ? EmojiCatalog::skinTones(_emoji[index]) : QStringList();
    if (tones.isEmpty())
        return;
    auto *menu = new QMenu(this);
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QFont font = menu->font();
    font.setPixelSize(_emojiSize);
    menu->setFont(font);
    for (const QString &tone : tones)
        menu->addAction(tone, this, [this, tone] {
            if (_onChosen)
                _onChosen(tone);
        });
    menu->popup(event->globalPos());
}
