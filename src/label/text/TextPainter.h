#pragma once
// One block of styled text laid out into lines: wrapped at word boundaries within a maximum width,
// each line as high as the style's line height, aligned within the laid-out width. Its width
// follows the longest line (between the minimum and maximum width of the last layout).

#include "TextStyle.h"

#include <QList>
#include <QPainterPath>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <utility>

class QPainter;

class TextPainter
{
public:
    TextPainter(QString text, TextStyle style, TextAlignment align);

    // Breaks the text into lines no wider than `maxWidth` (a word wider than that keeps its own
    // line); an unbounded width keeps each paragraph on one line. The same widths as the last
    // layout keep it, and the glyph outlines it drew.
    void layout(double minWidth, double maxWidth);

    double width() const { return _width; }
    double height() const { return _lineCount * _style.lineHeight(); }
    // The widest line's natural width.
    double longestLine() const { return _longestLine; }
    int lineCount() const { return _lineCount; }
    double lineWidth(int line) const;
    double preferredLineHeight() const { return _style.lineHeight(); }
    double distanceToBaseline() const { return _style.baselineInLine(); }
    const QString &text() const { return _text; }
    const TextStyle &style() const { return _style; }

    // Draws the lines with their background and decoration, the block's top-left at `origin`.
    // Justified text is aligned to the left here: the justified view spreads it.
    void paint(QPainter &painter, QPointF origin) const;

private:
    double lineLeft(int line) const;
    const QPainterPath &outline(int line) const;

    QString _text;
    TextStyle _style;
    TextFace _face;
    TextAlignment _align;
    std::unique_ptr<QTextLayout> _layout;
    std::optional<std::pair<double, double>> _laidOutWidths;
    // The glyphs of each line where the layout put them, made when a paint first needs them.
    mutable QList<QPainterPath> _outlines;
    int _lineCount = 0;
    double _width = 0;
    double _longestLine = 0;
};
