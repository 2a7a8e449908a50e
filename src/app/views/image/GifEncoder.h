#pragma once
// Writes frames of one size as an animated GIF with giflib: each frame reduced to its own palette
// of at most 255 colours, the 256th kept for transparent pixels, every frame replacing the last.

#include <QByteArray>
#include <QImage>
#include <QList>

#include <optional>

struct GifFrame
{
    QImage image;
    int delayMs = 0;
};

namespace GifEncoder {
// `loopCount`: -1 loops forever, 0 plays once, n repeats n times. Nothing when the frames differ
// in size or giflib fails.
std::optional<QByteArray> encode(const QList<GifFrame> &frames, int loopCount);
} // namespace GifEncoder
