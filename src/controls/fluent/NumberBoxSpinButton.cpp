/*
 * Draws a number box's spin chevron on top of QAbstractButton: the base class supplies the pressed
 * state and click signal, while the enter and leave handlers keep the hover flag that the next
 * paint reads.
 */
#include "NumberBoxSpinButton.h"

#include "design/BWGlyph.h"

#include <QPainter>

NumberBoxSpinButton::NumberBoxSpinButton(Direction direction, int iconSize, QSize size, QWidget *parent)
    : QAbstractButton(parent)
    , _direction(direction)
    , _iconSize(iconSize)
    , _size(size)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(size);
    // Without a cursor of its own, the button would show whatever cursor its parent has set.
    setCursor(Qt::ArrowCursor);
}

void NumberBoxSpinButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isEnabled() && (_hovered || isDown())) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(isDown() ? 0x0F000000 : 0x09000000));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
    const QColor color = QColor::fromRgba(isEnabled() ? 0xE4000000 : 0x5C000000);
    // The right chevron turned a quarter: up points away from the text, down towards it.
    painter.translate(QRectF(rect()).center());
    // Positive angles turn clockwise, so -90 makes a right chevron point up. The origin was moved
    // to the centre first, so the glyph turns in place.
    painter.rotate(_direction == Direction::up ? -90 : 90);
    const double side = _iconSize;
    paintGlyph(painter, BWGlyph::chevronRight, QRectF(-side / 2, -side / 2, side, side), color);
}

void NumberBoxSpinButton::enterEvent(QEnterEvent *event)
{
    _hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void NumberBoxSpinButton::leaveEvent(QEvent *event)
{
    _hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
