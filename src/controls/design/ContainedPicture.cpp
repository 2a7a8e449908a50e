/*
 * Works out where a picture goes in a box, then draws a pixmap or an SVG there. Both painting
 * functions share containedRect() and leave the painter's state as they found it.
 */
#include "ContainedPicture.h"

#include <QPainter>
#include <QSvgRenderer>

QRectF containedRect(QSizeF picture, const QRectF &box, Qt::Alignment alignment, PictureFit fit)
{
    // An empty picture or box gives an empty rectangle, which the painting functions take as
    // nothing to draw.
    if (picture.isEmpty() || box.isEmpty())
        return {};
    const bool fitsAlready = picture.width() <= box.width() && picture.height() <= box.height();
    // A 200 by 100 picture in a 100 by 100 box becomes 100 by 50 with either fit. A 50 by 50 one
    // grows to 100 by 100 with contain but keeps its size with scaleDown.
    const QSizeF fitted = fit == PictureFit::scaleDown && fitsAlready ? picture : picture.scaled(box.size(), Qt::KeepAspectRatio);
    // Each axis is centred unless the alignment names one of its edges.
    double x = box.left() + (box.width() - fitted.width()) / 2;
    double y = box.top() + (box.height() - fitted.height()) / 2;
    if (alignment & Qt::AlignLeft)
        x = box.left();
    else if (alignment & Qt::AlignRight)
        x = box.right() - fitted.width();
    if (alignment & Qt::AlignTop)
        y = box.top();
    else if (alignment & Qt::AlignBottom)
        y = box.bottom() - fitted.height();
    return {QPointF(x, y), fitted};
}

void paintContained(QPainter &painter, const QPixmap &picture, const QRectF &box, Qt::Alignment alignment, PictureFit fit)
{
    // The target is measured in device-independent units, while the source rectangle below is in
    // the pixmap's real pixels.
    const QRectF target = containedRect(picture.deviceIndependentSize(), box, alignment, fit);
    if (target.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture, QRectF(picture.rect()));
    painter.restore();
}

void paintContained(QPainter &painter, QSvgRenderer &drawing, const QRectF &box, Qt::Alignment alignment, PictureFit fit)
{
    const QRectF target = containedRect(drawing.defaultSize(), box, alignment, fit);
    if (target.isEmpty())
        return;
    painter.save();
    // An SVG can draw beyond its own view box; the clip keeps that inside the box.
    painter.setClipRect(box);
    drawing.render(&painter, target);
    painter.restore();
}
