#pragma once
// Length units the user can choose; the index is what the settings store keeps.

#include <QString>

enum class UnitType { mm = 0, inch = 1 };

inline QString unitTypeName(UnitType unit)
{
    return unit == UnitType::inch ? QStringLiteral("inch") : QStringLiteral("mm");
}
