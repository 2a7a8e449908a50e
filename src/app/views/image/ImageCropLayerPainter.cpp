/*
 * Draws the crop overlay in layers, each over the last: mask, frame outline, guide lines, corner
 * marks. paint fixes this order and calls the virtual paintMask and paintLines, so the round
 * variant changes those two and shares the rest. Nothing is kept between calls; the frame and the
 * pointer state come in with each paint.
 */
#include "ImageCropLayerPainter.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPainterPath inscribedCircle(const QRectF &frame)
{
    QPainterPath circle;
    // The radius comes from the width alone, so the circle touches all four sides only when the
    // frame is square.
    circle.addEllipse(frame.center(), frame.width() / 2, frame.width() / 2);
    return circle;
}

} // namespace

void ImageCropLayerPainter::paint(QPainter &painter, const QRectF &view, const QRectF &frame, bool pointerDown) const
{
    paintMask(painter, view, frame);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    paintLines(painter, frame, pointerDown);
    paintCorners(painter, frame);
}

void ImageCropLayerPainter::paintMask(QPainter &painter, const QRectF &view, const QRectF &frame) const
{
    QPainterPath outside;
    outside.addRect(view);
    QPainterPath inside;
    inside.addRect(frame);
    painter.fillPath(outside.subtracted(inside), QColor::fromRgba(maskColor));
}

void ImageCropLayerPainter::paintLines(QPainter &painter, const QRectF &frame, bool pointerDown) const
{
    if (pointerDown)
        drawThirds(painter, frame);
}

void ImageCropLayerPainter::drawThirds(QPainter &painter, const QRectF &frame)
{
    painter.save();
    painter.setPen(QPen(QColor(255, 255, 255, 160), 1));
    // A frame from x 0 that is 300 wide gets its upright lines at 100 and 200.
    for (int i = 1; i < 3; ++i) {
        const double x = frame.left() + frame.width() * i / 3;
        const double y = frame.top() + frame.height() * i / 3;
        painter.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
        painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
    }
    painter.restore();
}

void ImageCropLayerPainter::paintCorners(QPainter &painter, const QRectF &frame) const
{
    // Two bars along the frame at each corner, straddling its line.
    const QColor mark = QColor::fromRgba(markColor);
    const QPointF corners[] = {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()};
    for (const QPointF &corner : corners) {
        // The signs point into the frame: +1 from the left or top edge, -1 from the right or
        // bottom one.
        const double sx = corner.x() == frame.left() ? 1 : -1;
        const double sy = corner.y() == frame.top() ? 1 : -1;
        // Half the thickness outwards: for a top left corner at (100, 100) the bars start at
        // (97.5, 97.5), and the horizontal one ends at (127.5, 102.5).
        const QPointF outer = corner - QPointF(sx * markThickness / 2, sy * markThickness / 2);
        // On the right and bottom the size comes out negative; normalized() swaps the edges so
        // that the bar is filled.
        painter.fillRect(QRectF(outer, outer + QPointF(sx * markLength, sy * markThickness)).normalized(), mark);
        painter.fillRect(QRectF(outer, outer + QPointF(sx * markThickness, sy * markLength)).normalized(), mark);
    }
}

void ImageEditCircleCropLayerPainter::paintMask(QPainter &painter, const QRectF &view, const QRectF &frame) const
{
    // In a layer of its own: the mask over everything, then the circle cleared out of it.
    QPainterPath outside;
    outside.addRect(view);
    // The corners of the frame outside the circle are dimmed too, as only the circle is taken out
    // of the view.
    painter.fillPath(outside.subtracted(inscribedCircle(frame)), QColor::fromRgba(maskColor));
}

void ImageEditCircleCropLayerPainter::paintLines(QPainter &painter, const QRectF &frame, bool pointerDown) const
{
    if (!pointerDown)
        return;
    painter.save();
    // Intersecting keeps a clip the caller has set, and restore() puts it back afterwards.
    painter.setClipPath(inscribedCircle(frame), Qt::IntersectClip);
    drawThirds(painter, frame);
    painter.restore();
}
