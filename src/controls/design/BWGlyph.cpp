/*
 * Draws the glyphs on a grid of 24 by 24 units that is moved and scaled onto the target square, so
 * the coordinates hold at any size.
 */
#include "BWGlyph.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

void paintGlyph(QPainter &painter, BWGlyph glyph, const QRectF &box, const QColor &color)
{
    // A box of 40 by 24 gives a side of 24, and the square starts 8 in from the left.
    const double side = std::min(box.width(), box.height());
    const QRectF square(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(square.topLeft());
    painter.scale(side / 24.0, side / 24.0);
    switch (glyph) {
    case BWGlyph::chevronLeft:
    case BWGlyph::chevronRight: {
        QPainterPath path;
        // The two arrows mirror each other about x = 12, so tip and back only trade places.
        const double tip = glyph == BWGlyph::chevronLeft ? 8.5 : 15.5;
        const double back = glyph == BWGlyph::chevronLeft ? 15.5 : 8.5;
        path.moveTo(back, 5);
        path.lineTo(tip, 12);
        path.lineTo(back, 19);
        painter.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        break;
    }
    case BWGlyph::circledCross: {
        QPainterPath disc;
        disc.addEllipse(QPointF(12, 12), 11, 11);
        QPainterPathStroker stroker;
        stroker.setWidth(2);
        stroker.setCapStyle(Qt::RoundCap);
        QPainterPath lines;
        lines.moveTo(8, 8);
        lines.lineTo(16, 16);
        lines.moveTo(16, 8);
        lines.lineTo(8, 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // The cross is cut out of the disc, not painted on it, so whatever lies behind shows
        // through.
        painter.drawPath(disc.subtracted(stroker.createStroke(lines)));
        break;
    }
    }
    painter.restore();
}

QPixmap glyphPixmap(BWGlyph glyph, int size, const QColor &color, qreal devicePixelRatio)
{
    // Size 16 at ratio 2 makes 32 by 32 device pixels. The ratio is set before the painter starts,
    // which then draws in 16 logical units.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintGlyph(painter, glyph, QRectF(0, 0, size, size), color);
    return pixmap;
}
