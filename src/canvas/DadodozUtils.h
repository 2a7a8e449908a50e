#pragma once
// The deep comparison of two JSON maps behind every "did this node change" test. Doubles count to
// two decimals; an integer and a double never compare equal; the first difference found is noted
// in the undo history's debug output.

#include "JsonText.h"

#include <QLoggingCategory>
#include <QStringList>

// Notes of the undo history: each snapshot recorded and why. Off by default (they would fire on
// every drag); QT_LOGGING_RULES="vellora.canvas.undo.debug=true" shows them.
Q_DECLARE_LOGGING_CATEGORY(lcCanvasUndo)

class DadodozUtils
{
public:
    // The maps are taken by value: removing the ignored keys never touches the caller's maps.
    static bool isMapEqual(Json first, Json second, const QStringList &ignoreKeys = {});
};
