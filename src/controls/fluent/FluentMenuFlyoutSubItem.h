#pragma once
// A menu entry that opens a nested menu beside its row: after the pointer rests on the row for
// 450 ms, or at once on a press. The nested menu lives in the flyout layer's register under the
// row's key, fades in and out over 167 ms, and closes with every menu opened from it.

#include "FluentMenuEntry.h"
#include "FlyoutLayer.h"

#include <QPointer>
#include <QWidget>

class FluentAnimationController;
class FluentFlyoutListTitle;
class QTimer;

class FluentMenuFlyoutSubItem : public FluentMenuEntry
{
public:
    // Builds the nested menu's entries; `context` is the nested flyout.
    using ItemsBuilder = std::function<FluentMenuEntries(QWidget *context)>;

    // Without `trailing` the row ends with a right-pointing chevron.
    FluentMenuFlyoutSubItem(ItemsBuilder items, FluentViewBuilder text, FluentViewBuilder leading = {},
                            FluentViewBuilder trailing = {});

    QWidget *build(FluentMenuFlyout *menu) override;

    const ItemsBuilder &items() const { return _items; }
    const FluentViewBuilder &text() const { return _text; }
    const FluentViewBuilder &leading() const { return _leading; }
    const FluentViewBuilder &trailing() const { return _trailing; }

private:
    ItemsBuilder _items;
    FluentViewBuilder _text;
    FluentViewBuilder _leading;
    FluentViewBuilder _trailing;
};

// The row of a sub-item and the state of its nested menu.
class MenuFlyoutSubItemView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int hoverDelayMs = 450;
    static constexpr int fadeMs = 167;

    MenuFlyoutSubItemView(const FluentMenuFlyoutSubItem &item, FluentMenuFlyout *menu, QWidget *parent = nullptr);
    ~MenuFlyoutSubItemView() override;

    void show();
    // Closes the nested menu once it and every menu opened from it have faded out; `closed` runs then.
    void close(std::function<void()> closed = {});
    // The layer's register holds this row's nested menu.
    bool isShowing() const;

    FlyoutKey menuKey() const { return _menuKey; }
    FluentFlyoutListTitle *row() const { return _row; }
    // The nested menu while it is registered, else null.
    FluentMenuFlyout *subMenu() const;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void markRow();

    FluentMenuFlyoutSubItem::ItemsBuilder _items;
    FluentFlyoutListTitle *_row;
    FluentAnimationController *_fade;
    QTimer *_showTimer;
    FlyoutKey _menuKey;
    QPointer<FlyoutLayer> _layer;
    // Bumped by every show, so that a close that finishes after a newer show leaves it alone.
    int _generation = 0;
};
