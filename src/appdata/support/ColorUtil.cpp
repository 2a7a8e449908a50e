/*
 * Turns ARGB values into hexadecimal text and back. The throwing parser rests on the optional one,
 * so both accept the same texts.
 */
#include "ColorUtil.h"

#include <algorithm>
#include <stdexcept>

QString colorToHex(ArgbColor color)
{
    return QLatin1Char('#') + QString::number(color, 16);
}

std::optional<ArgbColor> tryColorHex(const QString &text)
{
    QString digits = text;
    const qsizetype hash = digits.indexOf(u'#');
    if (hash >= 0)
        digits.remove(hash, 1);
    // Tests the length of the given text, not of the digits: "#ff0000" has seven characters and
    // becomes "ffff0000".
    if (text.size() == 6 || text.size() == 7)
        digits.prepend(QStringLiteral("ff"));
    bool ok = false;
    // Signs, blanks and "0x" are no digits of a stored colour.
    const bool plain = !digits.isEmpty() && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
    const qulonglong value = plain ? digits.toULongLong(&ok, 16) : 0;
    // Reading into 64 bits lets nine significant digits show up as too large instead of being cut
    // to 32 bits.
    if (!ok || value > 0xffffffffULL)
        return std::nullopt;
    return ArgbColor(value);
}

ArgbColor argbColorHex(const QString &text)
{
    const std::optional<ArgbColor> color = tryColorHex(text);
    if (!color)
        throw std::invalid_argument("not a hexadecimal colour");
    return *color;
}
