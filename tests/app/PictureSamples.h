#pragma once
// Pictures of the crop tests: 40 by 30 with red, green, blue and yellow quadrants (top left, top
// right, bottom left, bottom right), encoded as the tests need, and every frame read back.

#include <QByteArray>
#include <QImage>
#include <QList>

QImage cornersPicture();
QByteArray encodedPicture(const QImage &image, const char *format);
// The frames of encoded bytes; `format` and `delays` (ms) when asked for.
QList<QImage> framesOf(const QByteArray &bytes, QByteArray *format = nullptr, QList<int> *delays = nullptr);
