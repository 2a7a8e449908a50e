#pragma once
// A length as the template lists show it, the one rule for the sizes they write and the sizes their
// search finds.

#include "LengthUnit.h"

// Millimetres to whole millimetres (halves away from zero), or to inches rounded to hundredths.
double shownLength(double mm, LengthUnit unit);
