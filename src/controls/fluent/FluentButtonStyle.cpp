/*
 * Paints a button's box and supplies the standard look as functions from state to fill and shape.
 * The caller asks for both with a state and passes the fill to FluentButtonShape::paint().
 */
#include "FluentButtonStyle.h"

#include "design/BWBoxDecoration.h"

#include <QPainter>

void FluentButtonShape::paint(QPainter &painter, const QRectF &rect, const QColor &fill) const
{
    BWBoxDecoration{fill, border, borderWidth, radius}.paint(painter, rect);
    if (!bottomBorder)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(*bottomBorder, borderWidth));
    // Half the pen width up keeps the line inside the box, and the radius trims its ends off the
    // rounded corners: in a 100 by 32 box at the origin it runs from x 4 to 96 at y 31.5.
    const double y = rect.bottom() - borderWidth / 2;
    painter.drawLine(QPointF(rect.left() + radius, y), QPointF(rect.right() - radius, y));
    painter.restore();
}

FluentButtonStyle FluentButtonStyle::standard()
{
    FluentButtonStyle style;
    style.fill = [](FluentButtonState state) {
        switch (state) {
        case FluentButtonState::hovering:
            // fromRgba() keeps the alpha byte, which the QColor(QRgb) constructor would drop.
            return QColor::fromRgba(0x80F9F9F9);
        case FluentButtonState::pressed:
        case FluentButtonState::disabled:
            return QColor::fromRgba(0x4DF9F9F9);
        case FluentButtonState::normal:
            break;
        }
        return QColor::fromRgba(0xB3FFFFFF);
    };
    style.shape = [](FluentButtonState state) {
        FluentButtonShape shape;
        shape.border = QColor::fromRgba(0x0F000000);
        // A raised button has a darker lower edge; pressed or disabled it lies flat.
        if (state == FluentButtonState::normal || state == FluentButtonState::hovering)
            shape.bottomBorder = QColor::fromRgba(0x29000000);
        return shape;
    };
    style.padding = QMargins(11, 5, 11, 6);
    return style;
}
