#include "BWInputFormatter.h"

#include <QLocale>
#include <QStringView>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace {

// How much of the old text an edit left in place at its start and at its end: what stood before and
// after the old selection when the new text still holds both around its caret (an edit over the
// selection), otherwise what the two texts have in common at either end.
std::pair<int, int> untouchedEnds(const BWEditValue &oldValue, const BWEditValue &newValue)
{
    const QStringView before(oldValue.text);
    const QStringView after(newValue.text);
    const int start = std::min(oldValue.selectionStart, oldValue.selectionEnd);
    const int end = std::max(oldValue.selectionStart, oldValue.selectionEnd);
    const int caret = newValue.selectionEnd;
    if (start >= 0 && end <= before.size() && start <= caret && caret <= after.size()
        && after.left(start) == before.left(start) && after.mid(caret) == before.mid(end))
        return {start, int(before.size()) - end};
    const qsizetype common = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < common && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (head + tail < common && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {int(head), int(tail)};
}

// The last place at or before `position` where a cut leaves every character of `text` whole.
int wholeCharactersUpTo(const QString &text, int position)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(position);
    if (characters.isAtBoundary())
        return position;
    return std::max(0, int(characters.toPreviousBoundary()));
}

} // namespace

BWEditValue applyInputFormatters(const BWInputFormatters &formatters, const BWEditValue &oldValue,
                                 const BWEditValue &newValue)
{
    BWEditValue kept = newValue;
    for (const auto &formatter : formatters)
        kept = formatter->formatEditUpdate(oldValue, kept);
    return kept;
}

BWEditValue BWLengthLimitFormatter::formatEditUpdate(const BWEditValue &oldValue, const BWEditValue &newValue) const
{
    if (_maxLength < 0 || newValue.text.size() <= _maxLength)
        return newValue;
    const auto [head, tail] = untouchedEnds(oldValue, newValue);
    const int insertedEnd = int(newValue.text.size()) - tail;
    const int room = std::max(0, _maxLength - head - tail);
    const int cut = std::max(head, wholeCharactersUpTo(newValue.text, std::min(insertedEnd, head + room)));
    return BWEditValue::collapsed(newValue.text.left(cut) + newValue.text.mid(insertedEnd), cut);
}

BWEditValue BWNumInputFormatter::formatEditUpdate(const BWEditValue &oldValue, const BWEditValue &newValue) const
{
    QString text = newValue.text;
    int caret = newValue.selectionEnd;
    if (text == u'.') {
        text = QStringLiteral("0.");
        caret += 1;
    } else if (!text.isEmpty()) {
        // The C locale without group separators: "1,5" is not a number in any interface language.
        static const QLocale number = [] {
            QLocale c = QLocale::c();
            c.setNumberOptions(QLocale::RejectGroupSeparator);
            return c;
        }();
        bool ok = false;
        number.toDouble(text, &ok);
        if (!ok) {
            text = oldValue.text;
            caret = oldValue.selectionEnd;
        }
    }
    return BWEditValue::collapsed(text, caret);
}
