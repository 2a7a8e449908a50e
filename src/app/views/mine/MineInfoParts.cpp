/*
 * Makes the small widgets of the profile rows in one shared text size. value() creates an empty
 * line, setValue() later fills and colours it, and link() packs the text, the handler and the
 * colours of both states into one button.
 */
#include "MineInfoParts.h"

#include "AppTranslation.h"
#include "design/BWButton.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"
#include "fluent/FluentOneLineText.h"

#include <QLabel>

namespace MineInfoParts {

// The theme's hint colour: values not set yet.
constexpr QRgb hintColor = 0xFF919191;

QLabel *title(const QString &text, QWidget *parent)
{
    return plainLabel(text, BWTextStyle{14, QFont::DemiBold, BWPalette::color(BWPalette::bodyText)}, parent);
}

FluentOneLineText *value(QWidget *parent)
{
    auto *shown = new FluentOneLineText(QString(), parent);
    BWTextStyle{14}.applyTo(shown);
    return shown;
}

// Style and text are set together on each call, so a value that goes from empty to filled also
// loses its grey.
void setValue(FluentOneLineText *value, const QString &text, const char *emptyKey)
{
    // A null string counts as empty too, so a caller can pass QString() for a value that is not
    // set.
    const bool empty = text.isEmpty();
    BWTextStyle{14, QFont::Normal, QColor::fromRgba(empty ? hintColor : BWPalette::bodyText)}.applyTo(value);
    value->setText(empty ? translate(emptyKey) : text);
}

BWButton *link(const QString &text, std::function<void()> onPressed, QWidget *parent)
{
    BWButtonOptions options;
    options.onPressed = std::move(onPressed);
    options.text = text;
    options.textStyle = BWTextStyle{14, QFont::Normal, BWPalette::color(BWPalette::primary)};
    // A link that cannot be followed yet reads as plain grey text, without a button's fill.
    options.disabledTextStyle = BWTextStyle{14, QFont::Normal, QColor::fromRgba(hintColor)};
    options.disabledColor = QColor(Qt::transparent);
    options.cursor = Qt::PointingHandCursor;
    return new BWButton(std::move(options), parent);
}

} // namespace MineInfoParts
