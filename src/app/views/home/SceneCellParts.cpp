/*
 * Makes the small widgets that list cells are put together from, with their size and text style
 * set here and their placing left to the caller. picture() serves both the cloud mark and the icon
 * buttons. iconButton() alone takes an action, and passes the button itself to it.
 */
#include "SceneCellParts.h"

#include "SceneCover.h"
#include "design/BWClick.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"
#include "fluent/FluentOneLineText.h"
#include "theme/AppTheme.h"

#include <QLabel>
#include <QPointer>

#include <memory>

namespace {
QLabel *picture(const QString &name, int side, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(side, side);
    label->setAlignment(Qt::AlignCenter);
    // The longer side becomes `side`: a 40 by 20 picture turns into 20 by 10 for a side of 20,
    // centred in the square label.
    label->setPixmap(assetPixmap(mipmap(name)).scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return label;
}
} // namespace

namespace scenecell {

FluentOneLineText *title(const QString &text, QWidget *parent)
{
    auto *title = new FluentOneLineText(text, parent);
    BWTextStyle{13, QFont::Normal, BWPalette::color(BWPalette::titleText)}.applyTo(title);
    // Ignored drops the text's own width from the row's sum, so the title takes just the space
    // that is left.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return title;
}

QLabel *time(const QString &text, QWidget *parent)
{
    return plainLabel(text, BWTextStyle{12, QFont::Normal, BWPalette::color(BWPalette::secondaryText)}, parent);
}

SceneCover *listCover(const SceneCoverInput &cover, QWidget *parent)
{
    auto *box = new SceneCover(cover, 4, 2, parent);
    box->setFixedSize(50, 50);
    return box;
}

QLabel *cloudMark(QWidget *parent)
{
    return picture(QStringLiteral("icon_cloud.png"), 16, parent);
}

QWidget *iconButton(const QString &name, std::function<void(QWidget *button)> onTap, QWidget *parent)
{
    // The action is handed the button itself, which exists only once the action is made.
    auto self = std::make_shared<QPointer<QWidget>>();
    // The lambda shares the holder, so filling it after the button is made also reaches the copy
    // moved into the button. The QPointer inside does not own the button and turns null with it,
    // and an empty `onTap` makes the tap do nothing.
    auto tapped = [self, onTap = std::move(onTap)] {
        if (*self && onTap)
            onTap(*self);
    };
    auto *button = new BWClick(picture(name, 20, nullptr), std::move(tapped), {.borderRadius = 4}, parent);
    button->setFixedSize(30, 30);
    *self = button;
    return button;
}

} // namespace scenecell
