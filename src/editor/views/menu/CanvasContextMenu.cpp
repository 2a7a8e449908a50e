/*
 * Turns canvas menu rows into flyout menu entries and opens them at a screen position. `show`
 * passes its rows to `entries`, which converts them one by one through `entry`; a sub-menu row
 * keeps its row builder and goes back through `entries` when its menu is asked for. Icons and
 * texts are handed over as builders that create a fresh widget on each call, so they hold copies
 * of what they need rather than references to the row.
 */
#include "CanvasContextMenu.h"

#include "LabelLocalizationsDelegate.h"
#include "utils/CvUtils.h"

#include "custom/CustomFlyoutTargetBuilder.h"
#include "design/BWGlyph.h"
#include "design/BWTextStyle.h"
#include "fluent/FluentFlyoutListTitle.h"
#include "fluent/FluentGlyphIcon.h"
#include "fluent/FluentMenuFlyoutItem.h"
#include "fluent/FluentMenuFlyoutSubItem.h"
#include "theme/AppTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace CanvasContextMenu {

namespace {

// The name is captured by value because the builder can run after the row it came from is gone.
FluentViewBuilder icon(const QString &name)
{
    return [name] {
        auto *view = new QLabel;
        view->setFixedSize(iconSize, iconSize);
        loadAssetResource();
        const QPixmap picture(CvUtils::imgPath(name));
        // A picture that can't be loaded leaves an empty label that still takes up its fixed 16 x
        // 16. Others are fitted inside that square without distortion: a 32 x 16 picture becomes
        // 16 x 8.
        if (!picture.isNull())
            view->setPixmap(picture.scaled(iconSize, iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return view;
    };
}

FluentViewBuilder text(const QString &key, bool enabled)
{
    return [key, enabled] {
        // The row gives its text widget the menu's own size and colour; the label inside keeps ours.
        auto *frame = new QWidget;
        auto *box = new QHBoxLayout(frame);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(plainLabel(vlTr(key), BWTextStyle{.size = textSize,
                                                         .color = QColor::fromRgba(enabled ? enabledTextColor
                                                                                           : disabledTextColor)}));
        return frame;
    };
}

std::shared_ptr<FluentMenuEntry> entry(const CanvasMenuRow &row)
{
    // The disabled icon is used only when the row is disabled and also has an enabled state; a
    // disabled row without one keeps its normal icon.
    const QString picture = row.enabled || !row.hasEnabledState() ? row.icon : row.disabledIcon;
    switch (row.kind) {
    case CanvasMenuRow::Kind::Separator:
        return std::make_shared<FluentMenuFlyoutSeparator>();
    case CanvasMenuRow::Kind::SubMenu:
        if (row.enabled) {
            // `subRows` is copied into the closure and called only when the sub-menu's entries are
            // requested, so nested rows are not built along with the parent menu.
            return std::make_shared<FluentMenuFlyoutSubItem>([build = row.subRows](
                                                                 QWidget *) { return entries(build()); },
                                                             text(row.text, true), icon(picture));
        }
        // Greyed with its chevron and no sub-menu; pressing it keeps the menu open.
        return std::make_shared<FluentMenuFlyoutItem>(
            std::function<void()>(), text(row.text, false),
            FluentMenuItemOptions{.clickDismiss = false, .leading = icon(picture), .trailing = [] {
                                      return new FluentGlyphIcon(BWGlyph::chevronRight, 0,
                                                                 QColor::fromRgba(disabledTextColor),
                                                                 FluentFlyoutListTitle::trailingSize);
                                  }});
    case CanvasMenuRow::Kind::Action:
        break;
    }
    // Separators and sub-menus have returned by now. Pressing an enabled row closes the menu,
    // while a greyed one leaves it open, like the greyed sub-menu above.
    return std::make_shared<FluentMenuFlyoutItem>(row.action, text(row.text, row.enabled),
                                                  FluentMenuItemOptions{.clickDismiss = row.enabled,
                                                                        .leading = icon(picture)});
}

} // namespace

FluentMenuEntries entries(const QList<CanvasMenuRow> &rows)
{
    FluentMenuEntries list;
    for (const CanvasMenuRow &row : rows)
        list.push_back(entry(row));
    return list;
}

void show(CustomFlyoutTargetBuilder &anchor, QPointF globalPosition, const QList<CanvasMenuRow> &rows)
{
    // As context menus do: hanging from the pointer to the right, turned up or left where it would not fit.
    anchor.showFlyout(
        {.autoModeConfiguration = FlyoutAutoModeConfiguration{.preferredMode = FlyoutPlacementMode::bottomLeft},
         .items = entries(rows),
         .position = anchor.window()->mapFromGlobal(globalPosition).toPoint()});
}

} // namespace CanvasContextMenu
