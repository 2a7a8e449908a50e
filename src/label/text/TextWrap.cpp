#include "TextWrap.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

TextRenderWrap::TextRenderWrap(QList<Child> children, Qt::LayoutDirection direction)
    : _children(std::move(children)), _direction(direction)
{
}

QList<RunMetrics> TextRenderWrap::computeRuns(double maxWidth, QList<int> *childRuns) const
{
    QList<RunMetrics> runs;
    RunMetrics current;
    for (const Child &child : _children) {
        const double width = std::min(child.size.width(), maxWidth);
        if (current.childCount > 0 && (child.startsRun || current.mainAxisExtent + width > maxWidth)) {
            runs.append(current);
            current = {};
        }
        current.mainAxisExtent += width;
        current.crossAxisExtent = std::max(current.crossAxisExtent, child.size.height());
        ++current.childCount;
        if (childRuns)
            childRuns->append(int(runs.size()));
    }
    if (current.childCount > 0)
        runs.append(current);
    return runs;
}

QSizeF TextRenderWrap::computeDryLayout(double maxWidth) const
{
    double widest = 0;
    double height = 0;
    for (const RunMetrics &run : computeRuns(maxWidth, nullptr)) {
        widest = std::max(widest, run.mainAxisExtent);
        height += run.crossAxisExtent;
    }
    return {std::min(widest, maxWidth), height};
}

void TextRenderWrap::performLayout(double maxWidth)
{
    _overflow = false;
    QList<int> childRuns;
    QList<RunMetrics> runs = computeRuns(maxWidth, &childRuns);
    double widest = 0;
    double total = 0;
    for (const RunMetrics &run : runs) {
        widest = std::max(widest, run.mainAxisExtent);
        total += run.crossAxisExtent;
    }
    // Space-between spreads across the whole available width, so the wrap takes all of it.
    _size = QSizeF(_children.isEmpty() ? 0 : maxWidth, total);
    _overflow = widest > maxWidth;

    double top = 0;
    int child = 0;
    for (int r = 0; r < runs.size(); ++r) {
        const RunMetrics &run = runs[r];
        const double free = std::max(0.0, _size.width() - run.mainAxisExtent);
        const double between = run.childCount > 1 ? free / (run.childCount - 1) : 0;
        double x = _direction == Qt::RightToLeft ? _size.width() : 0;
        for (int i = 0; i < run.childCount; ++i, ++child) {
            Child &piece = _children[child];
            const double width = std::min(piece.size.width(), maxWidth);
            piece.run = childRuns[child];
            if (_direction == Qt::RightToLeft) {
                x -= width;
                piece.offset = QPointF(x, top);
                x -= between;
            } else {
                piece.offset = QPointF(x, top);
                x += width + between;
            }
        }
        top += run.crossAxisExtent;
    }
    _runs = std::move(runs);
}

double TextRenderWrap::minIntrinsicWidth() const
{
    double widest = 0;
    for (const Child &child : _children)
        widest = std::max(widest, child.size.width());
    return widest;
}

double TextRenderWrap::maxIntrinsicWidth() const
{
    double sum = 0;
    for (const Child &child : _children)
        sum += child.size.width();
    return sum;
}

std::optional<int> TextRenderWrap::hitTest(QPointF point) const
{
    for (int i = int(_children.size()) - 1; i >= 0; --i) {
        if (QRectF(_children[i].offset, _children[i].size).contains(point))
            return i;
    }
    return std::nullopt;
}

namespace {

// The characters of `text` as it is read: a letter with the combining marks that follow it (and
// a surrogate pair) is one piece, drawn together so that each mark lands on its letter; a line
// break ends its run.
QList<TextRenderWrap::Child> pieces(const QString &text, const QFont &font, double height)
{
    const QFontMetricsF metrics(font);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    QList<TextRenderWrap::Child> children;
    bool afterBreak = false;
    qsizetype lineEnd = -1;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == QLatin1Char('\n')) {
            // An empty line, or a break at the very end, still takes one line.
            if (afterBreak || i + 1 == text.size())
                children.append({QString(), QSizeF(0, height), true});
            afterBreak = true;
            ++i;
            continue;
        }
        if (lineEnd < i) {
            lineEnd = text.indexOf(QLatin1Char('\n'), i);
            lineEnd = lineEnd < 0 ? text.size() : lineEnd;
        }
        characters.setPosition(i);
        // A break is a piece of its own, even after a character it would join ("\r\n").
        const qsizetype end = std::min(characters.toNextBoundary(), lineEnd);
        const QString piece = text.mid(i, end - i);
        children.append({piece, QSizeF(metrics.horizontalAdvance(piece), height), afterBreak});
        afterBreak = false;
        i = end;
    }
    return children;
}

// Whether the piece at `box` can show in `shown`. A piece without width (a lone mark, a soft
// hyphen) counts by its place, as an empty rectangle never intersects.
bool shows(const QRectF &shown, const QRectF &box)
{
    return box.left() <= shown.right() && box.right() >= shown.left() && box.top() <= shown.bottom()
           && box.bottom() >= shown.top();
}

} // namespace

TextWrap::TextWrap(const QString &text, const TextStyle &style, Qt::LayoutDirection direction)
    : _style(style), _face(style.face()), _render(pieces(text, _face.font(), style.lineHeight()), direction)
{
    _style.decoration = NodeTextDecoration::None;
    _style.backgroundColor = Qt::transparent;
}

void TextWrap::paint(QPainter &painter) const
{
    const double baseline = _style.baselineInLine();
    const std::optional<QRectF> shown = _face.shownArea(painter);
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const TextRenderWrap::Child &child : _render.children()) {
        // A piece laid out alone ends its line, where a soft hyphen would show: the text breaks
        // between any characters here, never at a soft hyphen, so it shows nowhere.
        if (child.text.isEmpty() || child.text == QChar::SoftHyphen
            || (shown && !shows(*shown, QRectF(child.offset, child.size))))
            continue;
        QTextLayout layout(child.text, _face.font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(child.size.width() + 1);
        line.setPosition(QPointF(0, baseline - line.ascent()));
        layout.endLayout();
        _face.draw(painter, line, child.offset, _style.color);
    }
    painter.restore();
}
