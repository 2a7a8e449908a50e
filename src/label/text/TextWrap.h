#pragma once
// The justified text view: the text cut into one piece per character as it is read (a letter with
// its combining marks; right-to-left letters that join, as Arabic ones do, stay one piece), the
// pieces placed in runs (lines) across a width in the order the other alignments show them, each
// drawn as it shows there (a bracket in right-to-left text mirrored), every run with two or more
// pieces spread over the whole width, the last run included, a one-piece run kept at the start
// (the right edge for a right-to-left letter). Unlike QTextOption's justification it spreads
// between every character, not only at spaces, and does not skip the last line.

#include "TextStyle.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

// One run of a wrap layout: the summed width of its pieces, the height of its tallest piece, how
// many pieces it holds, and whether its one piece reads right to left and so sits at the right edge.
struct RunMetrics
{
    double mainAxisExtent = 0;
    double crossAxisExtent = 0;
    int childCount = 0;
    bool fromRight = false;
};

// The layout of the pieces; it keeps the runs of its last layout for the node to size itself and to
// draw line backgrounds and decoration lines.
class TextRenderWrap
{
public:
    struct Child
    {
        QString text;
        QSizeF size;
        // A piece after a line break starts a run even when it would fit in the current one.
        bool startsRun = false;
        QPointF offset = {};
        int run = 0;
        // Where the piece shows along its line in the other alignments: a run places its pieces
        // from left to right in this order, equal places in their stored order.
        double along = 0;
        // The piece shows right to left: it is drawn so, its mirrored characters mirrored, and alone
        // in its run it sits at the right edge, where its line starts.
        bool rightToLeft = false;
    };

    explicit TextRenderWrap(QList<Child> children);

    // Places the children within `maxWidth`; the size is constrained to [0, maxWidth] across and
    // unbounded down.
    void performLayout(double maxWidth);
    // The size performLayout would give, without placing anything.
    QSizeF computeDryLayout(double maxWidth) const;

    double minIntrinsicWidth() const;
    double maxIntrinsicWidth() const;
    double intrinsicHeight(double width) const { return computeDryLayout(width).height(); }

    QSizeF size() const { return _size; }
    bool hasVisualOverflow() const { return _overflow; }
    // Absent before the first layout.
    const std::optional<QList<RunMetrics>> &runMetrics() const { return _runs; }
    const QList<Child> &children() const { return _children; }
    // The piece under `point`, if any.
    std::optional<int> hitTest(QPointF point) const;

private:
    // Run metrics and the run of each child; closing a run adds its width to the widest run.
    QList<RunMetrics> computeRuns(double maxWidth, QList<int> *childRuns) const;

    QList<Child> _children;
    QSizeF _size;
    bool _overflow = false;
    std::optional<QList<RunMetrics>> _runs;
};

class TextWrap
{
public:
    // One piece per character of `text` as it is read, in `style` (no decoration, no background):
    // a letter and the combining marks after it, or a surrogate pair, stay one piece, right-to-left
    // letters that join stay one piece, and a line break ("\n", "\r\n") ends its run.
    TextWrap(const QString &text, const TextStyle &style);

    TextRenderWrap &renderObject() { return _render; }
    const TextRenderWrap &renderObject() const { return _render; }

    void layout(double width)
    {
        _render.performLayout(width);
        _laidOutAt = width;
    }
    // The width of the last layout; none before the first.
    std::optional<double> laidOutAt() const { return _laidOutAt; }
    // Paints the pieces where the last layout put them, the wrap's top-left at (0, 0).
    void paint(QPainter &painter) const;

private:
    TextStyle _style;
    TextFace _face;
    TextRenderWrap _render;
    std::optional<double> _laidOutAt;
};
