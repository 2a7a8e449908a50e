/*
 * Makes one-colour PNG files in memory by saving a filled image through a buffer.
 */
#include "ImageTestSupport.h"

#include <QBuffer>
#include <QImage>

QByteArray pngBytes(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
