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

// The code point at `i` of `text`.
char32_t codePointAt(const QString &text, qsizetype i)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    return text[i].unicode();
}

qsizetype codeUnits(char32_t codePoint)
{
    return QChar::requiresSurrogates(codePoint) ? 2 : 1;
}

// The code units of the stored line break at `i` ("\n" or "\r\n"), 0 where none starts.
qsizetype lineBreakAt(const QString &text, qsizetype i)
{
    if (text[i] == QLatin1Char('\n'))
        return 1;
    return text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n') ? 2 : 0;
}

// Where each code unit of a text shows along its line in the other alignments, and its embedding
// level, as the Unicode bidirectional algorithm orders a line that reads left to right.
struct BidiOrder
{
    std::vector<int32_t> shownAt;
    std::vector<UBiDiLevel> levels;

    bool rightToLeft(qsizetype i) const { return levels[size_t(i)] % 2 == 1; }
};

// The order of `text`; none when it holds no right-to-left run and so shows in its stored order.
// The other alignments lay the text out as one paragraph whose stored line breaks only end lines.
// The algorithm would start a paragraph at each break and order what ends a line by the
// paragraph's direction (a full stop ending a Hebrew line at its right end), so it gets "\n" as the
// line separator the other alignments get, and "\r" as the separator they take it for: it and the
// spaces before it go back to the paragraph's direction, and the paragraph goes on.
std::optional<BidiOrder> bidiOrder(const QString &text)
{
    QString oneParagraph = text;
    for (QChar &c : oneParagraph) {
        if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
        else if (c == QLatin1Char('\r'))
            c = QChar::Tabulation;
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), ubidi_close);
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar *>(oneParagraph.utf16()), int32_t(oneParagraph.size()),
                  UBIDI_LTR, nullptr, &status);
    if (U_FAILURE(status) || ubidi_getDirection(bidi.get()) == UBIDI_LTR)
        return std::nullopt;
    BidiOrder order{std::vector<int32_t>(size_t(text.size())), {}};
    ubidi_getLogicalMap(bidi.get(), order.shownAt.data(), &status);
    const UBiDiLevel *levels = ubidi_getLevels(bidi.get(), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    order.levels.assign(levels, levels + text.size());
    return order;
}

// Which right-to-left letters join as the toolkit shapes them (an Arabic letter and the next one
// that connects to it): transparent characters between them (marks, most format characters) do
// not part them. Asked at places that only move forward, it reads each character once, however
// many transparent ones a text holds.
class JoinedLetters
{
public:
    JoinedLetters(const QString &text, const BidiOrder &order) : _text(text), _order(order) {}

    // Whether the letters on either side of `at` join. A line break joins nothing, so no letters
    // join across it.
    bool at(qsizetype at)
    {
        for (; _readBefore < at; _readBefore += codeUnits(codePointAt(_text, _readBefore))) {
            if (const auto type = QChar::joiningType(codePointAt(_text, _readBefore)); type != QChar::Joining_Transparent)
                _before = {type, _readBefore};
        }
        if (_after.index < at) {
            _after = {QChar::Joining_None, _text.size()};
            for (qsizetype i = at; i < _text.size(); i += codeUnits(codePointAt(_text, i))) {
                if (const auto type = QChar::joiningType(codePointAt(_text, i)); type != QChar::Joining_Transparent) {
                    _after = {type, i};
                    break;
                }
            }
        }
        return (_before.type == QChar::Joining_Dual || _before.type == QChar::Joining_Left
                || _before.type == QChar::Joining_Causing)
               && (_after.type == QChar::Joining_Dual || _after.type == QChar::Joining_Right
                   || _after.type == QChar::Joining_Causing)
               && _order.rightToLeft(_before.index) && _order.rightToLeft(_after.index);
    }

private:
    struct Letter
    {
        QChar::JoiningType type = QChar::Joining_None;
        qsizetype index = -1;
    };

    const QString &_text;
    const BidiOrder &_order;
    // The last letter that is not transparent before `_readBefore`.
    Letter _before;
    qsizetype _readBefore = 0;
    // The first letter that is not transparent from the place last asked about on.
    Letter _after;
};

// The characters of `text` as it is read: a letter with the combining marks that follow it (and
// a surrogate pair) is one piece, drawn together so that each mark lands on its letter; right-to-
// left letters that join are one piece, drawn joined as the other alignments draw them; a line
// break ("\n", "\r\n") ends its run and is no piece. A text without a right-to-left run is cut into
// its characters alone, and its pieces show in their stored order.
QList<TextRenderWrap::Child> pieces(const QString &text, const QFont &font, double height)
{
    const QFontMetricsF metrics(font);
    const std::optional<BidiOrder> order = bidiOrder(text);
    std::optional<JoinedLetters> joined;
    if (order)
        joined.emplace(text, *order);
    QTextOption rightToLeft;
    rightToLeft.setTextDirection(Qt::RightToLeft);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    QList<TextRenderWrap::Child> children;
    bool afterBreak = false;
    qsizetype lineEnd = -1;
    for (qsizetype i = 0; i < text.size();) {
        if (const qsizetype breakLength = lineBreakAt(text, i); breakLength > 0) {
            // An empty line, or a break at the very end, still takes one line.
            if (afterBreak || i + breakLength == text.size())
                children.append({QString(), QSizeF(0, height), true});
            afterBreak = true;
            i += breakLength;
            continue;
        }
        if (lineEnd < i) {
            lineEnd = text.indexOf(QLatin1Char('\n'), i);
            lineEnd = lineEnd < 0 ? text.size() : lineEnd - (text[lineEnd - 1] == QLatin1Char('\r') ? 1 : 0);
        }
        characters.setPosition(i);
        // A break is no part of a piece, even after a character it would join.
        qsizetype end = std::min(characters.toNextBoundary(), lineEnd);
        while (joined && end < lineEnd && joined->at(end))
            end = std::min(characters.toNextBoundary(), lineEnd);
        const QString piece = text.mid(i, end - i);
        TextRenderWrap::Child child{piece, QSizeF(0, height), afterBreak};
        if (order) {
            child.along = order->shownAt[size_t(i)];
            child.rightToLeft = order->rightToLeft(i);
        }
        // A right-to-left piece is measured as it is drawn: its mirrored characters mirrored.
        child.size.setWidth(child.rightToLeft ? metrics.horizontalAdvance(piece, rightToLeft)
                                              : metrics.horizontalAdvance(piece));
        children.append(child);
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
            // Laid out right to left, as in its line, so that a bracket or a quotation mark is
            // mirrored; aligned to the left, it is still drawn from the left edge of its place.
            QTextOption option;
            option.setTextDirection(Qt::RightToLeft);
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
