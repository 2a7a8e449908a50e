/*
 * Converts sizes given in millimetres to the user's unit and formats them, asking CacheUtil for
 * the unit on each call.
 */
#include "UnitUtil.h"

#include "CacheUtil.h"
#include "JsonText.h"

#include <cmath>

namespace {
// One step above the nearest double to 25.4: halfway hundredths round the way stored sizes expect.
constexpr double millimetresPerInch = 25.400000000000002;
} // namespace

double UnitUtil::round2(double value)
{
    return QString::number(value, 'f', 2).toDouble();
}

double UnitUtil::inch(double mm)
{
    return round2(mm / millimetresPerInch);
}

// Each direction rounds, so a round trip can drift: 100 mm gives 3.94 inches, which gives back
// 100.08 mm.
double UnitUtil::mm(double inch)
{
    return round2(inch * millimetresPerInch);
}

double UnitUtil::local(double mm)
{
    return isInch() ? inch(mm) : std::round(mm);
}

// A text ending in ".0" loses it, so "4.0" becomes "4".
QString UnitUtil::decimal0(double value)
{
    QString text = QString::fromStdString(jsontext::formatDouble(value));
    if (text.endsWith(u".0"))
        text.chop(2);
    return text;
}

QString UnitUtil::localString(double mm)
{
    return decimal0(local(mm));
}

QString UnitUtil::localName()
{
    return unitTypeName(CacheUtil::getUnit());
}

QString UnitUtil::localSizeString(double width, double height)
{
    return localString(width) + QLatin1Char('*') + localString(height) + localName();
}

// With inches chosen, 10 / 25.4 = 0.3937 is shown as 0.39.
QString UnitUtil::localUnitString()
{
    return decimal0(local(10)) + localName();
}

bool UnitUtil::isInch()
{
    return CacheUtil::getUnit() == UnitType::inch;
}
