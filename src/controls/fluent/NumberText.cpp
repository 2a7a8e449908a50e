/*
 * Converts between text and the doubles that number boxes work with. Reading checks the form of
 * the text before converting it; writing rounds first and then prints the shortest digits that
 * give the same double back. Whole kinds pass through saturatingWhole in both convertNumber and
 * formatNumber, so the held and shown values agree.
 */
#include "NumberText.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>

std::optional<ParsedNumber> parseNumberText(const QString &text)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
    static const QRegularExpression whole(QStringLiteral(R"(^[+-]?\d+$)"));
    const QString trimmed = text.trimmed();
    // The pattern needs a digit on at least one side of the point: "5." and ".5" pass, "." does
    // not.
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return ParsedNumber{value, whole.match(trimmed).hasMatch()};
}

qint64 saturatingWhole(double value)
{
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (std::isnan(value))
        return 0;
    // The limit itself is already one past the largest qint64, hence >= here; -2^63 is
    // representable, hence the strict < below. Casting an out-of-range double would be undefined.
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

double convertNumber(NumberKind kind, double value)
{
    return kind == NumberKind::whole ? double(saturatingWhole(value)) : value;
}

QString shortestRealText(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NaN") : value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buffer[64];
    const double magnitude = std::fabs(value);
    // Fixed notation stays within these magnitudes, which also bounds its length: 1e300 written
    // out would need 301 digits, more than the buffer holds.
    const bool plain = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21);
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       plain ? std::chars_format::fixed : std::chars_format::scientific);
    QString text = QString::fromLatin1(buffer, written.ptr - buffer);
    if (plain) {
        if (!text.contains(u'.'))
            text += QStringLiteral(".0");
        return text;
    }
    // The exponent without leading zeros: "1e-7", not "1e-07".
    const qsizetype e = text.indexOf(u'e');
    // Skips the "e" and its sign: for "1e-07" this leaves "07", which the loop cuts to "7".
    QString digits = text.mid(e + 2);
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return text.left(e + 2) + digits;
}

QString formatNumber(NumberKind kind, int precision, double value)
{
    if (kind == NumberKind::whole)
        return QString::number(saturatingWhole(value));
    const double scale = std::pow(10.0, double(precision));
    const double scaled = value * scale;
    // Past the range of a double the value is already as precise as it can be.
    const double rounded = std::isfinite(scaled) ? std::round(scaled) / scale : value;
    // Rounding 12.375 to 2 decimals goes 1237.5, 1238, 12.38. A huge precision makes the scale
    // infinite, and zero times that is NaN, so a non-finite result falls back to the value.
    return shortestRealText(std::isfinite(rounded) ? rounded : value);
}
