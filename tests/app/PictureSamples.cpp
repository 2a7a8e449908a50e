/*
 * Draws the sample picture, encodes pictures in memory and decodes bytes back into frames, so
 * tests can compare colours, format and timing without files.
 */
#include "PictureSamples.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

QImage cornersPicture()
{
    QImage image(40, 30, QImage::Format_RGB32);
    // A new QImage starts with undefined pixels; the four 20 by 15 rectangles cover all of its 40
    // by 30.
    QPainter painter(&image);
    painter.fillRect(0, 0, 20, 15, QColor(255, 0, 0));
    painter.fillRect(20, 0, 20, 15, QColor(0, 255, 0));
    painter.fillRect(0, 15, 20, 15, QColor(0, 0, 255));
    painter.fillRect(20, 15, 20, 15, QColor(255, 255, 0));
    return image;
}

QByteArray encodedPicture(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

QList<QImage> framesOf(const QByteArray &bytes, QByteArray *format, QList<int> *delays)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (format)
        *format = reader.format();
    QList<QImage> read;
    QImage frame;
    while (reader.read(&frame)) {
        read.append(frame);
        if (delays)
            delays->append(reader.nextImageDelay());
        // Ends the loop after the last frame without a further read that would fail.
        if (!reader.canRead())
            break;
    }
    return read;
}
