#pragma once
// What an encoder draws, in picture units with the origin at the top left: bars and pieces of
// human-readable text. It is written out as the SVG text the barcode node shows.

#include <QRectF>
#include <QRgb>
#include <QString>

#include <vector>

struct PictureBar
{
    QRectF rect;
    bool black = true;
};

struct TextPiece
{
    enum class Align { Left, Center, Right };

    QRectF rect;
    QString text;
    Align align = Align::Center;
};

struct BarcodePicture
{
    double width = 0;
    double height = 0;
    QRgb color = 0xFF000000;
    QString fontFamily;
    double fontHeight = 0;
    std::vector<PictureBar> bars;
    std::vector<TextPiece> pieces;

    // An svg root with the view box 0 0 width height, one path holding every black bar, and one
    // text element with a tspan per piece; numbers with five decimals, colour without alpha.
    QString toSvg() const;
};
