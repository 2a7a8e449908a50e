#pragma once
// Small shared operations of the label editor: colour text, web-address test, the editor's image
// asset paths, the two-decimal rounding of unit conversions, lengths in the unit the user reads
// them in, and a list search.

#include "LengthUnit.h"

#include <QColor>
#include <QString>

#include <initializer_list>
#include <optional>

class CorvanaController;
struct CorvanaTheme;
class QWidget;

namespace CvUtils {

// The controller of the editor around `context`, none outside an editor; the caller is not rebuilt
// on its changes.
CorvanaController *controllerOf(const QWidget *context);
// The editor's theme when `context` lies inside an editor, none otherwise.
const CorvanaTheme *themeOf(const QWidget *context);

// Canvas units to millimetres at the controller's scale, two decimals.
double toMM(double value, const CorvanaController &controller);
// Millimetres to canvas units at the controller's scale, two decimals.
double toTemplate(double mm, const CorvanaController &controller);

// Lengths as the user reads them, in the controller's length unit: the unit's name after a value
// in a box ("mm", "inch"); millimetres, and canvas units, as shown (inches to two decimals).
QString unitName(const CorvanaController &controller);
double mmToUnit(double mm, const CorvanaController &controller);
double toUnit(double value, const CorvanaController &controller);
// A value from a box of `precision` decimals back in millimetres, or in canvas units. When the box
// shows what one of `exact` (millimetres, or canvas units) is shown as, that one itself: a length
// shown rounded stands for the one it came from, so 100 mm shown as 3.94 inch stays 100 mm.
double unitToMM(double value, const CorvanaController &controller, std::initializer_list<double> exact = {},
                int precision = 2);
double fromUnit(double value, const CorvanaController &controller, std::initializer_list<double> exact = {},
                int precision = 2);
// The decimals a panel's length box shows and takes: tenths of a millimetre, hundredths of an inch.
int lengthDecimals(const CorvanaController &controller);
// A length in canvas units for reading: "50 mm", "3.94 in".
QString lengthText(double value, const CorvanaController &controller);

// "#AARRGGBB", upper-case hexadecimal.
QString colorToHex(QColor color);
// True when the text, lower-cased, starts with "https://" or "http://".
bool isUrl(const QString &text);
// The editor's image asset of `name`; a name without a "." gets ".png".
QString imgPath(const QString &name);
// `value` rounded to two decimals, halves away from zero (0.125 gives 0.13, -0.125 gives -0.13).
double roundTwoDecimals(double value);

// The first element for which `test` answers true, in order; none when there is none.
template <typename List, typename Test>
auto firstWhereOrNull(const List &list, Test test) -> std::optional<typename List::value_type>
{
    for (const auto &element : list) {
        if (test(element))
            return element;
    }
    return std::nullopt;
}

} // namespace CvUtils
