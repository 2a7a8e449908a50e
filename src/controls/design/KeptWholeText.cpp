#include "KeptWholeText.h"

#include <QFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <numeric>
#include <utility>

namespace KeptWholeText {

namespace {

constexpr QChar wordJoiner(0x2060);
constexpr QChar zeroWidthSpace(0x200B);
constexpr QChar noBreakSpace(0x00A0);

// `text` with the marks of `kind` at each of its boundaries but its ends.
QString marked(const QString &text, QTextBoundaryFinder::BoundaryType kind, QChar mark)
{
    QTextBoundaryFinder breaks(kind, text);
    QString shown;
    qsizetype from = 0;
    while (breaks.toNextBoundary() > 0 && breaks.position() < text.size()) {
        shown += QStringView(text).mid(from, breaks.position() - from);
        shown += mark;
        from = breaks.position();
    }
    shown += QStringView(text).mid(from);
    return shown;
}

// No line breaks inside `text`: a line breaks after any space (a joiner does not hold it), but not
// at a no-break one.
QString unbroken(QString text)
{
    return marked(text.replace(QChar::Space, noBreakSpace), QTextBoundaryFinder::Line, wordJoiner);
}

// A line may break between any two characters of `text`.
QString breakable(const QString &text)
{
    return marked(text, QTextBoundaryFinder::Grapheme, zeroWidthSpace);
}

// One place a piece stands in the message, and how it may break there.
struct Occurrence
{
    qsizetype at = 0;
    qsizetype piece = 0;
    bool split = false;
    // Of a split piece: the parts that break anywhere.
    QList<bool> anywhere;
    // Where it stands in the shown text: the whole and each part.
    qsizetype shownFrom = 0;
    qsizetype shownTo = 0;
    QList<std::pair<qsizetype, qsizetype>> parts;
};

QList<Occurrence> occurrences(const QString &message, const QList<QStringList> &pieces)
{
    QList<qsizetype> order(pieces.size());
    std::iota(order.begin(), order.end(), 0);
    // The longest first: a span holds its values, which then no longer match inside it.
    std::stable_sort(order.begin(), order.end(), [&pieces](qsizetype a, qsizetype b) {
        return pieces[a].join(QString()).size() > pieces[b].join(QString()).size();
    });
    QList<Occurrence> found;
    QList<bool> taken(message.size(), false);
    for (const qsizetype piece : std::as_const(order)) {
        const QString whole = pieces[piece].join(QString());
        if (whole.isEmpty())
            continue;
        for (qsizetype at = message.indexOf(whole); at >= 0; at = message.indexOf(whole, at + 1)) {
            if (std::any_of(taken.begin() + at, taken.begin() + at + whole.size(), [](bool t) { return t; }))
                continue;
            std::fill(taken.begin() + at, taken.begin() + at + whole.size(), true);
            found.append({at, piece, false, QList<bool>(pieces[piece].size(), false)});
        }
    }
    std::sort(found.begin(), found.end(), [](const Occurrence &a, const Occurrence &b) { return a.at < b.at; });
    return found;
}

QString compose(const QString &message, const QList<QStringList> &pieces, QList<Occurrence> &found)
{
    QString shown;
    qsizetype from = 0;
    for (Occurrence &occurrence : found) {
        const QStringList &parts = pieces[occurrence.piece];
        shown += QStringView(message).mid(from, occurrence.at - from);
        occurrence.shownFrom = shown.size();
        occurrence.parts.clear();
        if (!occurrence.split) {
            shown += unbroken(parts.join(QString()));
            occurrence.parts.fill({occurrence.shownFrom, shown.size()}, parts.size());
        } else {
            for (qsizetype part = 0; part < parts.size(); ++part) {
                if (part > 0)
                    shown += zeroWidthSpace;
                const qsizetype start = shown.size();
                shown += occurrence.anywhere[part] ? breakable(parts[part]) : unbroken(parts[part]);
                occurrence.parts.append({start, shown.size()});
            }
        }
        occurrence.shownTo = shown.size();
        from = occurrence.at + parts.join(QString()).size();
    }
    shown += QStringView(message).mid(from);
    return shown;
}

// The ranges of the lines of `shown` wider than `width`, laid out as a word-wrapped label lays
// its text out.
QList<std::pair<qsizetype, qsizetype>> overflowing(const QString &shown, const QFont &font, int width)
{
    QList<std::pair<qsizetype, qsizetype>> lines;
    qsizetype offset = 0;
    for (const QString &paragraph : shown.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (line.naturalTextWidth() > width)
                lines.append({offset + line.textStart(), offset + line.textStart() + line.textLength()});
        }
        layout.endLayout();
        offset += paragraph.size() + 1;
    }
    return lines;
}

bool meets(std::pair<qsizetype, qsizetype> a, std::pair<qsizetype, qsizetype> b)
{
    return a.first < b.second && b.first < a.second;
}

} // namespace

QString laidOut(const QString &message, const QList<QStringList> &pieces, const QFont &font, int width)
{
    QList<Occurrence> found = occurrences(message, pieces);
    // Each round lets the pieces on a line too wide break one step further: whole, then between
    // their parts, then the parts on that line anywhere; it ends once every line fits or nothing
    // on the lines that do not can break further.
    for (;;) {
        const QString shown = compose(message, pieces, found);
        bool loosened = false;
        for (const auto &line : overflowing(shown, font, width)) {
            for (Occurrence &occurrence : found) {
                if (!meets(line, {occurrence.shownFrom, occurrence.shownTo}))
                    continue;
                if (!occurrence.split) {
                    occurrence.split = true;
                    loosened = true;
                    continue;
                }
                for (qsizetype part = 0; part < occurrence.parts.size(); ++part) {
                    if (!occurrence.anywhere[part] && meets(line, occurrence.parts[part])) {
                        occurrence.anywhere[part] = true;
                        loosened = true;
                    }
                }
            }
        }
        if (!loosened)
            return shown;
    }
}

} // namespace KeptWholeText
