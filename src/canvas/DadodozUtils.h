#pragma once
// The deep comparison of two JSON maps behind every "did this node change" test. Doubles count to
// two decimals; an integer and a double never compare equal; the first difference found is printed
// to the debug output.

#include "JsonText.h"

#include <QStringList>

class DadodozUtils
{
public:
    // The maps are taken by value: removing the ignored keys never touches the caller's maps.
    static bool isMapEqual(Json first, Json second, const QStringList &ignoreKeys = {});
};
