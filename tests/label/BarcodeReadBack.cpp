/*
 * Prepares images for zxing-cpp and decodes them. Each read ends in readCode, which returns the
 * symbol's kind and text; the text-only readers drop the kind. A page of printer dots is first
 * enlarged and given a margin, while an SVG is rasterised on transparency and gets its white from
 * withQuietZone.
 */
#include "BarcodeReadBack.h"

#include <QPainter>
#include <QSvgRenderer>

// The decoded text as UTF-8.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

QImage withQuietZone(const QImage &image, int quiet)
{
    // RGB32 has no alpha, so transparent parts of the image end up white, not black.
    QImage canvas(image.width() + 2 * quiet, image.height() + 2 * quiet, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawImage(quiet, quiet, image);
    return canvas;
}

QImage renderSvgOnWhite(const QString &svg, double scale, int quiet)
{
    QSvgRenderer renderer(svg.toUtf8());
    const QRectF box = renderer.viewBoxF();
    // The view box alone sets the size: 200 x 80 units at scale 4 give 800 x 320 pixels before the
    // margin.
    QImage image(qRound(box.width() * scale), qRound(box.height() * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return withQuietZone(image, quiet);
}

std::optional<ReadCode> readCode(const QImage &image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // The view borrows the pixels of gray, which must outlive the read; rows may be padded, hence
    // the explicit stride.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return std::nullopt;
    return ReadCode{QString::fromStdString(ZXing::ToString(result.format())), QString::fromStdString(result.text())};
}

std::optional<QString> decodeBarcode(const QImage &image)
{
    const std::optional<ReadCode> code = readCode(image);
    return code ? std::optional<QString>(code->text) : std::nullopt;
}

std::optional<ReadCode> readPrintedDots(const QImage &page)
{
    constexpr int pixelsADot = 4;
    // The default fast scaling keeps dot edges hard; the margin is 8 dots, or 32 pixels.
    return readCode(withQuietZone(page.scaled(page.size() * pixelsADot), 8 * pixelsADot));
}

std::optional<QString> decodePrintedDots(const QImage &page)
{
    const std::optional<ReadCode> code = readPrintedDots(page);
    return code ? std::optional<QString>(code->text) : std::nullopt;
}
