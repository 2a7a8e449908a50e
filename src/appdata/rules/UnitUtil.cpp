/*
 * Converts lengths and writes them in the user's unit, which is asked from CacheUtil on each call
 * that needs it, so nothing here has to be refreshed after a change of unit.
 */
#include "UnitUtil.h"

#include "CacheUtil.h"
#include "ShownLength.h"

double UnitUtil::inch(double mm)
{
    return LengthUnits::inches(mm);
}

double UnitUtil::mm(double inch)
{
    return LengthUnits::millimetres(inch);
}

double UnitUtil::local(double mm)
{
    return shownLength(mm, CacheUtil::getUnit());
}

QString UnitUtil::decimal0(double value)
{
    return LengthUnits::decimal0(value);
}

QString UnitUtil::localString(double mm)
{
    return decimal0(local(mm));
}

QString UnitUtil::localName()
{
    return unitTypeName(CacheUtil::getUnit());
}

// Both numbers share one unit name at the end, as in width*height and then the unit.
QString UnitUtil::localSizeString(double width, double height)
{
    return localString(width) + QLatin1Char('*') + localString(height) + localName();
}

QString UnitUtil::localUnitString()
{
    return decimal0(local(10)) + localName();
}

bool UnitUtil::isInch()
{
    return CacheUtil::getUnit() == UnitType::inch;
}
