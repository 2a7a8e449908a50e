#pragma once
// What an encoder draws, in picture units with the origin at the top left: bars and pieces of
// human-readable text. It is written out as SVG text, and its bars are painted as rectangles.

#include <QRectF>
#include <QRgb>
#include <QString>

#include <vector>

class QPainter;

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

    // An svg root with the view box 0 0 width height, one path holding every black bar (left out
    // without `withBars`), and one text element with a tspan per piece; numbers with five decimals,
    // colour without alpha.
    QString toSvg(bool withBars = true) const;
    // The black bars, stretched from the view box over `target`, in the colour without alpha.
    void paintBars(QPainter &painter, const QRectF &target) const;
    // Whether a black bar starts where another ends below it, as the rows of stacked and
    // two-dimensional codes do.
    bool barsTouch() const;
};
