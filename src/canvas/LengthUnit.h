#pragma once
// The two units a user may see lengths in. Lengths are kept in millimetres; inches are only shown,
// rounded to hundredths, and converted back when the user types one.

#include <QString>

enum class LengthUnit { mm = 0, inch = 1 };

namespace LengthUnits {

constexpr double millimetresPerInch = 25.4;

// The unit as the unit choice names it: "mm", "inch".
QString name(LengthUnit unit);
// The symbol written after a length: "mm", "in" (the same in every language, never plural).
QString symbol(LengthUnit unit);

// Millimetres in inches, and inches in millimetres, each rounded to hundredths.
double inches(double mm);
double millimetres(double inches);

// Millimetres as shown in `unit` (inches rounded to hundredths), and a shown value in millimetres.
double fromMillimetres(double mm, LengthUnit unit);
double toMillimetres(double value, LengthUnit unit);

// A number as it is read: without a trailing ".0" (10.0 gives 10, 3.5 gives 3.5, 0.39 gives 0.39).
QString decimal0(double value);
// A length for reading, the shown value and the unit's symbol: "190 mm", "7.48 in".
QString written(double mm, LengthUnit unit);

} // namespace LengthUnits
