/*
 * Rounds millimetres here, 12.5 to 13, and leaves inches to LengthUnits.
 */
#include "ShownLength.h"

#include <cmath>

double shownLength(double mm, LengthUnit unit)
{
    return unit == LengthUnit::inch ? LengthUnits::inches(mm) : std::round(mm);
}
