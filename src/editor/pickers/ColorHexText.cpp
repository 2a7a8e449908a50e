/*
 * Converts colours to and from hexadecimal text and supplies the field's input filters. The
 * filters accept unfinished text, such as five digits, which read() turns down.
 */
#include "ColorHexText.h"

#include "design/BWTextFilters.h"

#include <QRegularExpression>

namespace ColorHexText {

QString of(QRgb color)
{
    // Zero padding keeps a transparent colour's alpha: 0x00FF0000 gives "00FF0000", not "FF0000",
    // which read() would take as opaque.
    return QStringLiteral("%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<QRgb> read(const QString &text)
{
    static const QRegularExpression colour(QStringLiteral("^#?([0-9a-fA-F]{3}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"));
    const QRegularExpressionMatch match = colour.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString digits = match.captured(1);
    // Both steps apply to a short form: "F80" becomes "FF8800", then "FFFF8800".
    if (digits.size() == 3)
        digits = QString(digits[0]) + digits[0] + digits[1] + digits[1] + digits[2] + digits[2];
    if (digits.size() == 6)
        digits.prepend(QStringLiteral("FF"));
    return QRgb(digits.toUInt(nullptr, 16));
}

BWInputFormatters inputFilters()
{
    return {std::make_shared<BWLengthLimitFormatter>(8), std::make_shared<BWUpperCaseFormatter>(),
            std::make_shared<BWLeadingMatchFormatter>(QStringLiteral("^#?[0-9a-fA-F]{1,8}"))};
}

} // namespace ColorHexText
