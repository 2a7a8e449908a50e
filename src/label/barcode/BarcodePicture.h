#pragma once
// What an encoder draws, in picture units with the origin at the top left: bars and pieces of
// human-readable text. It is written out as SVG text, and its bars are painted as rectangles.

#include <QRectF>
#include <QRgb>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

class PrintPage;
class QPainter;
class QTransform;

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

    bool operator==(const TextPiece &) const = default;
};

// Where the modules of a symbol lie in its picture: `columns` modules across `area`, and for
// two-dimensional codes `rows` modules down it (0 when the bars' heights follow no module grid).
// `align` places the modules across the area where whole printer dots make them narrower.
struct ModuleGrid
{
    QRectF area;
    int columns = 0;
    int rows = 0;
    TextPiece::Align align = TextPiece::Align::Center;
};

// How a code prints on a print page's dots against its box.
enum class CodeFit {
    // At the dots its box gives a module: near its box's width.
    inItsBox,
    // Too dense for its box: even at one dot a module it prints past its box.
    tooDense,
    // In a box reaching past the label, at the dots its box gives a module the code is longer than
    // the label, so it prints narrower than its box, at fewer dots a module. A code whose box lies
    // within the label is never so: where its module rounds up past the label's edge, it takes the
    // dot less that keeps it within its box.
    longerThanLabel,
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
    ModuleGrid grid;

    // An svg root with the view box 0 0 width height, one path holding every black bar (left out
    // without `withBars`), and one text element with a tspan per piece; numbers with five decimals,
    // colour without alpha.
    QString toSvg(bool withBars = true) const;
    // The black bars, stretched from the view box over `target`, in the colour without alpha. On a
    // print page, where the code lies square to the page, every module takes the same whole number
    // of printer dots on the page's dot grid: a scanner reads bars of equal dots, not bars that
    // alternately gain and lose a dot at their grey edges. That number is the one that brings the
    // modules nearest their area of the box, taken when they then stay within 105 % of the area,
    // one less otherwise, and fewer where the code would then be longer than the page, at least
    // one; the modules are placed in the area by the grid's alignment, and moved just far enough to
    // stay on the page where they would leave it there (a box flush with the label's edge, a code
    // wider than its box even so). On a page of black dots the bars are solid black whatever their
    // colour, and the code's quiet zone is kept clear of the pattern of light tones beneath it.
    void paintBars(QPainter &painter, const QRectF &target) const;

    // The code as paintBars prints it on a print page's dot grid.
    struct OnDots
    {
        // The text pieces laid out on the modules as they print, in picture units.
        std::vector<TextPiece> pieces;
        // The text's height, smaller by as much as the modules print narrower.
        double fontHeight = 0;
    };
    // How the code prints over `target` on the print page `painter` draws on; null on any other
    // device, or where the code does not lie square to the page.
    std::optional<OnDots> onDots(const QPainter &painter, const QRectF &target) const;
    // How the code over `target`, drawn through `toPage` (picture's box to the page's dots) onto a
    // print page of `pageDots`, prints there against its box, as paintBars places it, asked without
    // a page to paint on; in its box where the code does not lie square to the page.
    CodeFit fitOnDots(const QTransform &toPage, const QRectF &target, QSize pageDots) const;
    // Whether the code prints in black instead of its colour on `page`: on a page of black dots a
    // code of any but a white colour does, since a pattern of dots would not scan.
    bool printsInBlack(const PrintPage *page) const;
    // Whether a black bar starts where another ends below it, as the rows of stacked and
    // two-dimensional codes do.
    bool barsTouch() const;
};
