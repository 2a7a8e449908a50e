/*
 * Fills the options for two looks of button and returns each new button without a parent, so the
 * caller has to place it in a layout or widget that takes it over.
 */
#include "LoginButtons.h"

#include "design/BWButton.h"
#include "design/BWPalette.h"

BWButton *loginPrimaryButton(const QString &text, std::function<void()> onPressed)
{
    BWButtonOptions options;
    options.text = text;
    options.textStyle = BWTextStyle{14, QFont::Normal, Qt::white};
    options.color = BWPalette::color(BWPalette::primary);
    options.radius = 8;
    options.height = 40;
    options.onPressed = std::move(onPressed);
    return new BWButton(std::move(options));
}

// Sets no fill colour and so keeps the options' default; the given colour goes to the text alone.
BWButton *loginTextButton(const QString &text, const QColor &color, std::function<void()> onPressed, int height)
{
    BWButtonOptions options;
    options.text = text;
    options.textStyle = BWTextStyle{14, QFont::Normal, color};
    options.height = height;
    options.padding = QMargins(6, 0, 6, 0);
    options.radius = 4;
    options.onPressed = std::move(onPressed);
    return new BWButton(std::move(options));
}
