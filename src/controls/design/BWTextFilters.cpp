/*
 * Each filter works out its result from the new value alone and ignores the old one. It returns
 * the reshaped text with a selection, which the filters that drop characters adjust to the shorter
 * text.
 */
#include "BWTextFilters.h"

#include <algorithm>
#include <functional>

namespace {

// The selection moves with the characters before it that were kept.
int keptBefore(const QString &text, int position, const std::function<bool(QChar)> &keep)
{
    // For "a1b2" with the caret at 3, the digits filter keeps "12" and counts one kept character
    // among the first three, so the caret lands at 1, behind the "1".
    int kept = 0;
    for (int i = 0; i < std::min(position, int(text.size())); ++i)
        kept += keep(text[i]) ? 1 : 0;
    return kept;
}

} // namespace

BWEditValue BWDigitsOnlyFormatter::formatEditUpdate(const BWEditValue &, const BWEditValue &newValue) const
{
    // The range covers ASCII digits only; QChar::isDigit() would also let the digits of other
    // scripts through.
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    QString digits;
    for (QChar c : newValue.text) {
        if (isDigit(c))
            digits.append(c);
    }
    return {digits, keptBefore(newValue.text, newValue.selectionStart, isDigit),
            keptBefore(newValue.text, newValue.selectionEnd, isDigit)};
}

BWEditValue BWUpperCaseFormatter::formatEditUpdate(const BWEditValue &, const BWEditValue &newValue) const
{
    return {newValue.text.toUpper(), newValue.selectionStart, newValue.selectionEnd};
}

BWEditValue BWLeadingMatchFormatter::formatEditUpdate(const BWEditValue &, const BWEditValue &newValue) const
{
    const QRegularExpressionMatch match = _pattern.match(newValue.text);
    // A match further inside the text counts as none. With the pattern "^[0-9]{0,2}" the text
    // "123" is cut to "12" and a caret at 3 moves to 2.
    const int length = match.hasMatch() && match.capturedStart() == 0 ? int(match.capturedLength()) : 0;
    return {newValue.text.left(length), std::min(newValue.selectionStart, length),
            std::min(newValue.selectionEnd, length)};
}
