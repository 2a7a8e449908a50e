#pragma once
// Reading and writing the numbers of the number boxes: strict decimal parsing (no "nan", "inf" or
// hexadecimal text), rounding to a precision, and whole-number conversion that saturates instead
// of overflowing.

#include <QString>

#include <optional>

// Whole boxes keep whole values; real boxes keep any finite value. Values travel as doubles.
enum class NumberKind { whole, real };

using NumberValue = std::optional<double>;

struct ParsedNumber
{
    double value = 0;
    // The text was a whole number (no point, no exponent).
    bool whole = false;
};

// Decimal text with optional surrounding blanks, a sign and an exponent; nothing for any other
// text and for values that do not fit a double.
std::optional<ParsedNumber> parseNumberText(const QString &text);

// `value` truncated toward zero, held within the range of a 64-bit integer.
qint64 saturatingWhole(double value);

// The value as `kind` holds it: a whole kind truncates toward zero.
double convertNumber(NumberKind kind, double value);

// The display text of a value: decimal digits for a whole value; for a real value the shortest
// text of the value rounded to `precision` decimals (halves away from zero), always with a point
// or an exponent ("3.0", "12.5", "1e+21").
QString formatNumber(NumberKind kind, int precision, double value);

// The shortest text that reads back as `value`, with a point or an exponent.
QString shortestRealText(double value);
