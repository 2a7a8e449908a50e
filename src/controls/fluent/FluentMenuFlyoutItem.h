#pragma once
// A plain menu entry: icon, text, trailing mark and an action. A press first closes the flyout
// (unless `clickDismiss` is off) and then runs the action. The selected mark lives in the entry, so
// it outlasts the row that shows it.

#include "BoxConstraints.h"
#include "FluentMenuEntry.h"
#include "FluentMenuTheme.h"

#include <QMargins>
#include <QPointer>

#include <optional>

#include "FluentFlyoutListTitle.h"

struct FluentMenuItemOptions
{
    bool clickDismiss = true;
    // When set, the row keeps these limits instead of stretching to the flyout's width.
    std::optional<BoxConstraints> constraints;
    FluentViewBuilder leading;
    QMargins padding{8, 8, 8, 8};
    bool selected = false;
    FluentViewBuilder trailing;
};

class FluentMenuFlyoutItem : public FluentMenuEntry
{
public:
    // `onPressed` may be empty: the row still reacts and still closes the flyout.
    FluentMenuFlyoutItem(std::function<void()> onPressed, FluentViewBuilder text, FluentMenuItemOptions options = {});

    QWidget *build(FluentMenuFlyout *menu) override;
    // The row alone, in `theme`, outside the hover-select of any menu.
    FluentFlyoutListTitle *buildRow(const FluentMenuTheme &theme);

    const std::function<void()> &onPressed() const { return _onPressed; }
    const FluentViewBuilder &text() const { return _text; }
    const FluentMenuItemOptions &options() const { return _options; }

    bool selected() const { return _options.selected; }
    // Also marks the row of the last build, when it still exists.
    void setSelected(bool selected);

    bool useIconPlaceholder() const { return _useIconPlaceholder; }
    // Set by the menu before each build: an empty icon lines this row's text up with rows that have one.
    void setUseIconPlaceholder(bool use) { _useIconPlaceholder = use; }

    // The row of the last build, or null.
    FluentFlyoutListTitle *row() const { return _row; }

private:
    std::function<void()> _onPressed;
    FluentViewBuilder _text;
    FluentMenuItemOptions _options;
    bool _useIconPlaceholder = false;
    QPointer<FluentFlyoutListTitle> _row;
};
