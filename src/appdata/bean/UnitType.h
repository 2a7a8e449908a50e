#pragma once
// Length units the user can choose; the index is what the settings store keeps.

#include "LengthUnit.h"

using UnitType = LengthUnit;

inline QString unitTypeName(UnitType unit)
{
    return LengthUnits::name(unit);
}
