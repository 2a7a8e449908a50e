#pragma once
// Lengths between millimetres and inches, and sizes written in the unit the user chose.

#include "UnitType.h"

#include <QString>

class UnitUtil
{
public:
    static double inch(double mm);
    static double mm(double inch);
    static double local(double mm);
    static QString decimal0(double value);
    static QString localString(double mm);
    static QString localName();
    static QString localSizeString(double width, double height);
    static QString localUnitString();
    static bool isInch();
};
