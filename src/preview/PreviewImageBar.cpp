/*
 * Decodes the picture's bytes, works out its rectangle from the widget's size and the zoom, and
 * paints it there. The rectangle is computed anew at each paint, so a resize needs no extra step.
 */
#include "PreviewImageBar.h"

#include <QPainter>

PreviewImageBar::PreviewImageBar(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PreviewImageBar::setValues(const QByteArray &image, double zoom)
{
    if (image != _bytes) {
        _bytes = image;
        _image = image.isEmpty() ? QImage() : QImage::fromData(image);
    }
    _zoom = zoom;
    update();
}

// A 400 by 200 picture in a 220 by 120 bar has 200 by 100 of room and is fitted to that. Zoom 2
// makes it 400 by 200 again, with its corner at (-90, -40), and the bar's clip cuts the rest.
QRectF PreviewImageBar::placeImage(QSizeF image, QSizeF bar, double zoom)
{
    if (image.isEmpty())
        return {};
    const QSizeF inside = room(bar);
    QSizeF fitted = image;
    if (fitted.width() > inside.width() || fitted.height() > inside.height())
        fitted = image.scaled(inside, Qt::KeepAspectRatio);
    const QSizeF shown = fitted * zoom;
    const QPointF centre(bar.width() / 2, bar.height() / 2);
    return {centre - QPointF(shown.width() / 2, shown.height() / 2), shown};
}

QSizeF PreviewImageBar::room(QSizeF bar)
{
    return {std::max(0.0, bar.width() - 2 * margin), std::max(0.0, bar.height() - 2 * margin)};
}

QRectF PreviewImageBar::imageRect() const
{
    if (_image.isNull())
        return {};
    return placeImage(_image.deviceIndependentSize(), size(), _zoom);
}

void PreviewImageBar::paintEvent(QPaintEvent *)
{
    if (_image.isNull())
        return;
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageRect(), _image);
}
