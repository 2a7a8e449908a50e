/*
 * Turns a pane entry into a styled button whose click hands the item itself to the callback. The
 * title's translation and the selected state are set when the base class is built, so the pane
 * makes new items to show another language or selection.
 */
#include "HomeNavPaneItem.h"

#include "AppTranslation.h"
#include "PreviewIcons.h"
#include "design/BWPalette.h"

namespace {

BWButtonOptions itemOptions(const HomeNavPaneEntry &entry, bool selected)
{
    BWButtonOptions options;
    options.width = HomeNavPaneItem::itemWidth;
    options.height = HomeNavPaneItem::itemHeight;
    options.margin = QMargins(0, 0, 0, 2);
    options.radius = 8;
    options.contentPadding = QMargins(18, 0, 18, 0);
    options.spacing = 13;
    options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    options.text = translate(entry.titleKey);
    options.textStyle = BWTextStyle{14, QFont::Normal, BWPalette::color(BWPalette::bodyText)};
    options.selectedTextStyle = BWTextStyle{14, QFont::Medium, BWPalette::color(BWPalette::primary)};
    options.selectedColor = BWPalette::color(BWPalette::selectedRow);
    options.icon = previewIcon(entry.icon, HomeNavPaneItem::iconSide);
    options.selectedIcon = previewIcon(entry.selectedIcon, HomeNavPaneItem::iconSide);
    // An index of -1 marks an action entry, which is not drawn selected even when the caller
    // passes true.
    options.selected = selected && entry.index >= 0;
    return options;
}

} // namespace

HomeNavPaneItem::HomeNavPaneItem(const HomeNavPaneEntry &entry, bool selected,
                                 std::function<void(HomeNavPaneItem *)> onPressed, QWidget *parent)
    : BWButton(itemOptions(entry, selected), parent)
    , m_entry(entry)
{
    // HomeNavBar::item finds the entry by this name.
    setObjectName(entry.titleKey);
    // A click leaves the keyboard focus on the pane's open button, which needs it for Ctrl+O.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this, onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed(this);
    });
}
