#pragma once
// Reading pictures back in the barcode tests: an SVG rendered onto white with a quiet zone around
// it, and whatever zxing-cpp decodes from an image.

#include <QImage>
#include <QString>

#include <optional>

// The SVG drawn at `scale` pixels per unit, with `quiet` white pixels on every side.
QImage renderSvgOnWhite(const QString &svg, double scale = 4, int quiet = 40);
// `image` (any format) onto white with a quiet zone.
QImage withQuietZone(const QImage &image, int quiet = 40);
// A code zxing-cpp read: its kind as zxing names it, and its text.
struct ReadCode
{
    QString kind;
    QString text;
};

// The code read, or nothing.
std::optional<ReadCode> readCode(const QImage &image);
// The decoded text, or nothing.
std::optional<QString> decodeBarcode(const QImage &image);
// A printer's page of black dots as a scanner's camera sees it, several pixels to a dot, with a
// quiet zone: the code read, or nothing. The reader finds no code of modules one pixel wide.
std::optional<ReadCode> readPrintedDots(const QImage &page);
// The text of readPrintedDots, or nothing.
std::optional<QString> decodePrintedDots(const QImage &page);
