/*
 * Decodes the received bytes frame by frame, applies the edit to each frame and encodes the
 * result. The order is fixed: upright, then crop, then rotation, because the rectangle is given in
 * upright, unrotated pixels. A read that fails after the first frame ends the loop, and the frames
 * read so far are kept.
 */
#include "ImageCropData.h"

#include "GifEncoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QTransform>

#include <cmath>

namespace {

// Left, top, width and height each cut to whole pixels, as the frame's edges fall.
QRect wholePixels(const QRectF &rect)
{
    // The width is cut by itself, not derived from the right edge: left 10.7 and width 20.9 give
    // 10 and 20.
    return QRect(int(std::trunc(rect.left())), int(std::trunc(rect.top())), int(std::trunc(rect.width())),
                 int(std::trunc(rect.height())));
}

std::optional<QByteArray> encodePng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<ImageEditInfo> cropImageData(const ImageCropState &state)
{
    QBuffer input;
    input.setData(state.rawImageData);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    reader.setAutoTransform(true); // the orientation tag turns the pixels upright
    const QRect crop = wholePixels(state.cropRect);
    // C++ keeps the sign in %, so -90 becomes 270 this way, and 450 becomes 90.
    const int angle = ((state.action.rotateAngle % 360) + 360) % 360;

    QList<GifFrame> frames;
    while (true) {
        QImage frame;
        if (!reader.read(&frame))
            break;
        const int delay = reader.nextImageDelay();
        if (state.action.needCrop) {
            // Without this, copy would fill the area beyond the picture with blank pixels. A crop
            // from x 90, 20 wide, in a picture 100 wide keeps 10 columns.
            const QRect inside = crop & frame.rect();
            if (inside.isEmpty())
                return std::nullopt;
            frame = frame.copy(inside);
        }
        if (angle != 0)
            frame = frame.transformed(QTransform().rotate(angle));
        frames.append({frame, delay});
        // Formats that cannot tell their image count report 0 and are treated as a single picture.
        if (reader.imageCount() <= 1 || !reader.canRead())
            break;
    }
    if (frames.isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> bytes = frames.size() == 1 ? encodePng(frames.first().image)
                                                               : GifEncoder::encode(frames, reader.loopCount());
    if (!bytes)
        return std::nullopt;
    return ImageEditInfo{*bytes};
}
