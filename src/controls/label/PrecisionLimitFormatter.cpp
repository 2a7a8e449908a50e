/*
 * Answers each edit with either the new text or the old one, letting empty and shorter text
 * through before the pattern is tried.
 */
#include "PrecisionLimitFormatter.h"

// With a scale of 2, "0", "12." and "12.34" match, while "01", ".5" and "12.345" do not.
PrecisionLimitFormatter::PrecisionLimitFormatter(int scale)
    : _scale(scale)
    , _exp(QStringLiteral(R"(^(([1-9]\d*)|([0]))(\.(\d){0,)") + QString::number(scale) + QStringLiteral("})?$"))
{
}

BWEditValue PrecisionLimitFormatter::formatEditUpdate(const BWEditValue &oldValue, const BWEditValue &newValue) const
{
    if (newValue.text.isEmpty())
        return BWEditValue::collapsed({}, 0);
    if (newValue.text.size() < oldValue.text.size())
        return newValue;
    if (!_exp.match(newValue.text).hasMatch())
        return oldValue;
    if (newValue.text.contains(u'.')) {
        const QStringList parts = newValue.text.split(u'.');
        return parts.size() == 2 && parts.at(1).size() <= _scale ? newValue : oldValue;
    }
    if (newValue.text.startsWith(u'.') || newValue.text.startsWith(QStringLiteral("00")))
        return oldValue;
    return newValue;
}
