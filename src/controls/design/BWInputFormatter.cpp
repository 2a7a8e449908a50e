#include "BWInputFormatter.h"

#include <QLocale>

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
    if (oldValue.text.size() == _maxLength)
        return oldValue;
    const QString cut = newValue.text.left(_maxLength);
    return BWEditValue::collapsed(cut, qMin(newValue.selectionEnd, int(cut.size())));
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
