/*
 * Turns a plain entry into a row widget and wires its press and hover. build adds the hover-select
 * link to what buildRow makes, and buildRow can also serve alone, without a menu. The entry's
 * options are the lasting state: setSelected writes there first, and the next buildRow reads it
 * back.
 */
#include "FluentMenuFlyoutItem.h"

#include "FlyoutLayer.h"
#include "FluentFlyoutListTitle.h"
#include "FluentMenuFlyout.h"

FluentMenuFlyoutItem::FluentMenuFlyoutItem(std::function<void()> onPressed, FluentViewBuilder text,
                                           FluentMenuItemOptions options)
    : _onPressed(std::move(onPressed))
    , _text(std::move(text))
    , _options(std::move(options))
{
}

void FluentMenuFlyoutItem::setSelected(bool selected)
{
    _options.selected = selected;
    if (_row)
        _row->setSelected(selected);
}

QWidget *FluentMenuFlyoutItem::build(FluentMenuFlyout *menu)
{
    FluentFlyoutListTitle *view = buildRow(menu ? menu->options().theme : FluentMenuTheme());
    if (menu && menu->options().hoverSelect) {
        QPointer<FluentMenuFlyout> owner = menu;
        // The view is the connection's context, so the link ends with the row. The handler holds a
        // bare pointer to this entry, which must therefore outlive the row; the menu's own entry
        // list shares its ownership.
        QObject::connect(view, &FluentFlyoutListTitle::entered, view, [owner, this] {
            if (owner)
                owner->selectOnHover(this);
        });
    }
    return view;
}

FluentFlyoutListTitle *FluentMenuFlyoutItem::buildRow(const FluentMenuTheme &theme)
{
    // The press handler is made before the row exists, so it gets a shared slot that is filled
    // once the row is constructed.
    auto rowPointer = std::make_shared<QPointer<QWidget>>();
    FluentListTitleOptions row;
    // The handler copies the flag and the action instead of reaching into the entry, so a row
    // keeps working after its entry is gone; sub-items rely on this.
    row.onPressed = [rowPointer, dismiss = _options.clickDismiss, action = _onPressed] {
        // The polite close runs after this handler, so an action that closes the flyout with a
        // value of its own leaves just that one close.
        if (FlyoutLayer *layer = dismiss ? FlyoutLayer::of(*rowPointer) : nullptr)
            layer->maybePop();
        if (action)
            action();
    };
    if (_options.leading)
        row.icon = _options.leading();
    else if (_useIconPlaceholder)
        row.icon = new QWidget;
    row.text = _text ? _text() : nullptr;
    row.trailing = _options.trailing ? _options.trailing() : nullptr;
    row.selected = _options.selected;
    row.padding = _options.padding;
    row.constraints = _options.constraints;
    row.theme = theme;
    auto *view = new FluentFlyoutListTitle(std::move(row));
    *rowPointer = view;
    // Building again moves this pointer to the newest row, and setSelected no longer reaches an
    // earlier one.
    _row = view;
    return view;
}
