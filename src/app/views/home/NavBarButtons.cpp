/*
 * Makes top bar buttons from a picture, a tap action and a fixed square area. They are given no
 * parent here, so the caller has to place them. serviceButton() is pictureButton() with picture
 * and action filled in; a tooltip is a separate step, done by passing the finished button to
 * withTooltip().
 */
#include "NavBarButtons.h"

#include "AppTranslation.h"
#include "Dialogs.h"
#include "PreviewIcons.h"
#include "design/BWClick.h"
#include "design/RotationAnimationTap.h"
#include "fluent/FluentTooltip.h"

#include <QLabel>

namespace navbar {

FluentTooltip *withTooltip(const char *key, QWidget *button, QWidget *parent)
{
    FluentTooltipSettings settings;
    settings.waitDurationMs = tooltipWaitMs;
    // The text is translated here once; a language change needs a new tooltip.
    return new FluentTooltip(translate(key), button, settings, parent);
}

RotationAnimationTap *refreshButton(std::function<void()> onTap)
{
    auto *button = new RotationAnimationTap(previewIcon(QStringLiteral("nav/nav_refresh.png"), iconSide),
                                            std::move(onTap));
    button->setFixedSize(buttonSide, buttonSide);
    return button;
}

BWClick *pictureButton(const QString &name, std::function<void()> onTap, double radius)
{
    auto *picture = new QLabel;
    // `name` carries its extension but not the folder: "nav_call.png" is looked up as
    // "nav/nav_call.png".
    picture->setPixmap(previewIcon(QStringLiteral("nav/") + name, iconSide));
    picture->setAlignment(Qt::AlignCenter);
    auto *button = new BWClick(picture, std::move(onTap), BWClick::Options{radius, {}, {}});
    // The centred 20-pixel picture leaves 6 pixels of area on each side.
    button->setFixedSize(buttonSide, buttonSide);
    return button;
}

BWClick *serviceButton(double radius)
{
    return pictureButton(
        QStringLiteral("nav_call.png"), [] { showCustomerServiceDialog(); }, radius);
}

} // namespace navbar
