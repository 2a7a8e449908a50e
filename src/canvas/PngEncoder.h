#pragma once
// PNG encoding of rendered label images, tuned for speed: every save, export and serial print
// encodes at least one of them. An opaque image is written without alpha, as grey when every pixel
// is grey, otherwise as RGB; a translucent one as RGBA with straight alpha. Every kind decodes to
// the image's own pixels (8 bits a channel). The file records the image's dots per metre.

#include <QByteArray>

class QImage;

namespace PngEncoder {

// The PNG file's bytes, or nothing for a null image or when encoding fails.
QByteArray encode(const QImage &image);

} // namespace PngEncoder
