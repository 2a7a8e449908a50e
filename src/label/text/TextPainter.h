#pragma once
// One block of styled text laid out into lines: wrapped at word boundaries within a maximum width,
// each line as high as the style's line height, aligned within the laid-out width. Its width
// follows the longest line (between the minimum and maximum width of the last layout).

#include "TextStyle.h"

#include <QTextLayout>

#include <memory>
#include <optional>

class QPainter;

class TextPainter
{
public:
    TextPainter(QString text, TextStyle style, TextAlignment align);

    // Breaks the text into lines no wider than `maxWidth` (a word wider than that keeps its own
    // line); an unbounded width keeps each paragraph on one line.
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
    void breakLines(double wrapWidth);
    double lineLeft(int line) const;

    QString _text;
    TextStyle _style;
    TextFace _face;
    TextAlignment _align;
    std::unique_ptr<QTextLayout> _layout;
    // The width the lines were last broken at; none before the first layout.
    std::optional<double> _wrapWidth;
    int _lineCount = 0;
    double _width = 0;
    double _longestLine = 0;
};
