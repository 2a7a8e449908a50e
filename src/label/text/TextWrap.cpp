#include "TextWrap.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>

#include <unicode/ubidi.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

TextRenderWrap::TextRenderWrap(QList<Child> children) : _children(std::move(children)) {}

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
        // Only a run's first piece can be its one piece.
        current.fromRight = current.childCount == 0 && child.rightToLeft;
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
    int first = 0;
    for (const RunMetrics &run : runs) {
        const double free = std::max(0.0, _size.width() - run.mainAxisExtent);
        const double between = run.childCount > 1 ? free / (run.childCount - 1) : 0;
        // The run's pieces from left to right, as the other alignments show them.
        QList<int> shown(run.childCount);
        std::iota(shown.begin(), shown.end(), first);
        std::stable_sort(shown.begin(), shown.end(),
                         [&](int a, int b) { return _children[a].along < _children[b].along; });
        double x = run.fromRight ? _size.width() - std::min(_children[first].size.width(), maxWidth) : 0;
        for (const int child : shown) {
            Child &piece = _children[child];
            piece.run = childRuns[child];
            piece.offset = QPointF(x, top);
            x += std::min(piece.size.width(), maxWidth) + between;
        }
        first += run.childCount;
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

// The code point at `i` of `text`, and the one that ends before `i`.
char32_t codePointAt(const QString &text, qsizetype i)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    return text[i].unicode();
}

char32_t codePointBefore(const QString &text, qsizetype i)
{
    if (text[i - 1].isLowSurrogate() && i >= 2 && text[i - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[i - 2], text[i - 1]);
    return text[i - 1].unicode();
}

qsizetype codeUnits(char32_t codePoint)
{
    return QChar::requiresSurrogates(codePoint) ? 2 : 1;
}

// Whether the letters on either side of `at`, within [from, to), join as the toolkit shapes them
// (an Arabic letter and the next one that connects to it): marks between them do not part them.
bool joinsAt(const QString &text, qsizetype from, qsizetype at, qsizetype to)
{
    auto before = QChar::Joining_Transparent;
    for (qsizetype i = at; i > from && before == QChar::Joining_Transparent;) {
        const char32_t letter = codePointBefore(text, i);
        before = QChar::joiningType(letter);
        i -= codeUnits(letter);
    }
    auto after = QChar::Joining_Transparent;
    for (qsizetype i = at; i < to && after == QChar::Joining_Transparent;) {
        const char32_t letter = codePointAt(text, i);
        after = QChar::joiningType(letter);
        i += codeUnits(letter);
    }
    return (before == QChar::Joining_Dual || before == QChar::Joining_Left || before == QChar::Joining_Causing)
           && (after == QChar::Joining_Dual || after == QChar::Joining_Right || after == QChar::Joining_Causing);
}

// Gives each piece the place it shows at along its line in the other alignments: each line reads
// left to right, its right-to-left runs reordered by the Unicode bidirectional algorithm, as the
// toolkit reorders them. `starts` holds where each piece starts in `text`.
void placeAlongLines(QList<TextRenderWrap::Child> &children, const QList<qsizetype> &starts, const QString &text)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), ubidi_close);
    // A stored line break ends a paragraph here as it ends a line there.
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()), UBIDI_LTR, nullptr,
                  &status);
    // Text that holds no right-to-left run shows in its stored order.
    if (U_FAILURE(status) || ubidi_getDirection(bidi.get()) == UBIDI_LTR)
        return;
    std::vector<int32_t> shownAt(text.size());
    ubidi_getLogicalMap(bidi.get(), shownAt.data(), &status);
    const UBiDiLevel *levels = ubidi_getLevels(bidi.get(), &status);
    if (U_FAILURE(status))
        return;
    for (qsizetype i = 0; i < children.size(); ++i) {
        TextRenderWrap::Child &child = children[i];
        if (child.text.isEmpty())
            continue;
        child.along = shownAt[starts[i]];
        child.rightToLeft = levels[starts[i]] % 2 == 1;
    }
}

// The characters of `text` as it is read: a letter with the combining marks that follow it (and
// a surrogate pair) is one piece, drawn together so that each mark lands on its letter; letters
// that join are one piece, drawn joined as the other alignments draw them; a line break ends its
// run.
QList<TextRenderWrap::Child> pieces(const QString &text, const QFont &font, double height)
{
    const QFontMetricsF metrics(font);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    QList<TextRenderWrap::Child> children;
    QList<qsizetype> starts;
    bool afterBreak = false;
    qsizetype lineEnd = -1;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == QLatin1Char('\n')) {
            // An empty line, or a break at the very end, still takes one line.
            if (afterBreak || i + 1 == text.size()) {
                children.append({QString(), QSizeF(0, height), true});
                starts.append(i);
            }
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
        qsizetype end = std::min(characters.toNextBoundary(), lineEnd);
        while (end < lineEnd && joinsAt(text, i, end, lineEnd))
            end = std::min(characters.toNextBoundary(), lineEnd);
        const QString piece = text.mid(i, end - i);
        children.append({piece, QSizeF(metrics.horizontalAdvance(piece), height), afterBreak});
        starts.append(i);
        afterBreak = false;
        i = end;
    }
    placeAlongLines(children, starts, text);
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

TextWrap::TextWrap(const QString &text, const TextStyle &style)
    : _style(style), _face(style.face()), _render(pieces(text, _face.font(), style.lineHeight()))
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
        if (child.rightToLeft) {
            // Drawn from its left edge, where its place is measured from, not aligned to the right
            // as a right-to-left line of its own would be.
            QTextOption option;
            option.setTextDirection(Qt::LeftToRight);
            layout.setTextOption(option);
        }
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(child.size.width() + 1);
        line.setPosition(QPointF(0, baseline - line.ascent()));
        layout.endLayout();
        _face.draw(painter, line, child.offset, _style.color);
    }
    painter.restore();
}
