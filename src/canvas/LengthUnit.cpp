#include "LengthUnit.h"

#include "JsonText.h"

namespace {

// One step above the nearest double to 25.4: halfway hundredths round the way stored sizes expect.
constexpr double conversionFactor = 25.400000000000002;

// Written with exactly two decimals and read back: the rounding the stored sizes have always had.
double round2(double value)
{
    return QString::number(value, 'f', 2).toDouble();
}

} // namespace

namespace LengthUnits {

QString name(LengthUnit unit)
{
    return unit == LengthUnit::inch ? QStringLiteral("inch") : QStringLiteral("mm");
}

QString symbol(LengthUnit unit)
{
    return unit == LengthUnit::inch ? QStringLiteral("in") : QStringLiteral("mm");
}

double inches(double mm)
{
    return round2(mm / conversionFactor);
}

double millimetres(double inches)
{
    return round2(inches * conversionFactor);
}

double fromMillimetres(double mm, LengthUnit unit)
{
    return unit == LengthUnit::inch ? inches(mm) : mm;
}

double toMillimetres(double value, LengthUnit unit)
{
    return unit == LengthUnit::inch ? millimetres(value) : value;
}

QString decimal0(double value)
{
    QString text = QString::fromStdString(jsontext::formatDouble(value));
    if (text.endsWith(u".0"))
        text.chop(2);
    return text;
}

QString written(double mm, LengthUnit unit)
{
    return decimal0(fromMillimetres(mm, unit)) + QLatin1Char(' ') + symbol(unit);
}

} // namespace LengthUnits
