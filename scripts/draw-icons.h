// The painting helpers the picture scripts share (included by draw-*-images.cpp): a transparent
// square picture painted by a function, written under assets/, and the line drawings more than one
// area shows.

#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>
#include <functional>

namespace drawicons {

// Writes `image` to `path`, relative to the repository; says so on stderr when it cannot.
inline void write(const QImage &image, const QString &path)
{
    if (!image.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// A transparent square picture `side` pixels wide, as `draw` paints it with antialiasing.
inline QImage drawn(int side, const std::function<void(QPainter &painter)> &draw)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return image;
}

// The pen of the line icons: round ends and joins.
inline QPen linePen(const QColor &color, double width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// In a 32-pixel square: three quarters of a circle, its open end carrying an arrow head.
inline void refresh(QPainter &painter)
{
    const QRectF circle(6, 6, 20, 20);
    painter.drawArc(circle, 90 * 16, 270 * 16);
    QPainterPath head;
    head.moveTo(16, 1.5);
    head.lineTo(21, 6);
    head.lineTo(16, 10.5);
    painter.drawPath(head);
}

// In a 32-pixel square: a magnifying glass, with a minus, a plus or nothing in its lens.
enum class Lens { plain, minus, plus };
inline void magnifier(QPainter &painter, Lens lens)
{
    painter.drawEllipse(QPointF(14, 14), 9, 9);
    painter.drawLine(QPointF(20.5, 20.5), QPointF(27, 27));
    if (lens != Lens::plain)
        painter.drawLine(QPointF(10, 14), QPointF(18, 14));
    if (lens == Lens::plus)
        painter.drawLine(QPointF(14, 10), QPointF(14, 18));
}

} // namespace drawicons
