/*
 * Helpers for the editor's widgets: finding the controller and theme, naming colours and pictures,
 * and converting lengths. Lengths pass through three scales: template units, millimetres and the
 * unit shown to the user, with millimetres always in the middle. The way back from a shown number
 * first tries exact candidates, so that a rounded display does not shift a stored length.
 */
#include "CvUtils.h"

#include "config/CorvanaTheme.h"
#include "state/CorvanaController.h"
#include "views/CorvanaInherited.h"

#include "fluent/NumberText.h"

#include <cmath>

namespace CvUtils {

CorvanaController *controllerOf(const QWidget *context)
{
    const CorvanaInherited *inherited = CorvanaInherited::maybeOf(context);
    return inherited ? &inherited->controller() : nullptr;
}

// The theme is one constant; the lookup merely decides whether the context lies within an editor.
const CorvanaTheme *themeOf(const QWidget *context)
{
    return CorvanaInherited::maybeOf(context) ? &CorvanaTheme::constant() : nullptr;
}

QString colorToHex(QColor color)
{
    const QRgb argb = color.rgba();
    // Alpha comes first and the field is padded to eight digits: opaque red gives #FFFF0000.
    return QStringLiteral("#%1").arg(argb, 8, 16, QLatin1Char('0')).toUpper();
}

bool isUrl(const QString &text)
{
    const QString lower = text.toLower();
    return lower.startsWith(QLatin1String("https://")) || lower.startsWith(QLatin1String("http://"));
}

QString imgPath(const QString &name)
{
    // The editor's pictures are compiled into the application's resource under this folder.
    const QString folder = QStringLiteral(":/assets/editor/images/");
    // A dot anywhere in the name counts as an extension: menu_lock becomes menu_lock.png, while a
    // name with its own suffix is kept.
    return name.contains(QLatin1Char('.')) ? folder + name : folder + name + QStringLiteral(".png");
}

double roundTwoDecimals(double value)
{
    return std::round(value * 100) / 100; // std::round takes halves away from zero
}

double toMM(double value, const CorvanaController &controller)
{
    // At a scale of 8 template units a millimetre, 100 units are 12.5 mm. The scale must not be
    // zero.
    return roundTwoDecimals(value / controller.templateScale());
}

double toTemplate(double mm, const CorvanaController &controller)
{
    return roundTwoDecimals(mm * controller.templateScale());
}

QString unitName(const CorvanaController &controller)
{
    return LengthUnits::name(controller.lengthUnit());
}

double mmToUnit(double mm, const CorvanaController &controller)
{
    return LengthUnits::fromMillimetres(mm, controller.lengthUnit());
}

double toUnit(double value, const CorvanaController &controller)
{
    return mmToUnit(toMM(value, controller), controller);
}

namespace {

// A box of `precision` decimals shows the two numbers alike.
bool shownAlike(double one, double other, int precision)
{
    // Comparing the formatted texts, not a tolerance, makes the match follow the very rounding the
    // box uses.
    return formatNumber(NumberKind::real, precision, one) == formatNumber(NumberKind::real, precision, other);
}

} // namespace

double unitToMM(double value, const CorvanaController &controller, std::initializer_list<double> exact, int precision)
{
    // The candidates are in millimetres and the first match wins. In inches with two decimals, 25
    // mm shows as 0.98; converting 0.98 back would give about 24.89 mm, but with 25 as a candidate
    // exactly 25 is returned.
    for (const double candidate : exact) {
        if (shownAlike(value, mmToUnit(candidate, controller), precision))
            return candidate;
    }
    return LengthUnits::toMillimetres(value, controller.lengthUnit());
}

double fromUnit(double value, const CorvanaController &controller, std::initializer_list<double> exact, int precision)
{
    // Here the candidates are in template units, and a match is returned without the rounding of
    // toTemplate.
    for (const double candidate : exact) {
        if (shownAlike(value, toUnit(candidate, controller), precision))
            return candidate;
    }
    return toTemplate(unitToMM(value, controller), controller);
}

int lengthDecimals(const CorvanaController &controller)
{
    // A tenth of an inch is 2.54 mm, too coarse a step, so inches get a second decimal.
    return controller.lengthUnit() == LengthUnit::inch ? 2 : 1;
}

QString lengthText(double value, const CorvanaController &controller)
{
    return LengthUnits::written(toMM(value, controller), controller.lengthUnit());
}

} // namespace CvUtils
