#pragma once
// The application's pop-up menu: a raised, opaque, scrollable surface holding a column of entries.
// A menu that holds sub-items closes an open sub-menu when the pointer moves over the menu away
// from that sub-menu's row; in hover-select mode the selected mark follows the pointer.

#include "BoxConstraints.h"
#include "FluentMenuEntry.h"
#include "FluentMenuTheme.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <optional>

class FluentMenuFlyoutItem;
class QScrollArea;

struct FluentMenuFlyoutOptions
{
    QColor color = Qt::white;
    QColor shadowColor = Qt::black;
    double elevation = 8;
    std::optional<BoxConstraints> constraints;
    // Space between the surface's edge and the entries, inside the scrolling area.
    std::optional<QMargins> padding;
    bool hoverSelect = false;
    FluentMenuTheme theme;
};

class FluentMenuFlyout : public QWidget
{
    Q_OBJECT

public:
    static constexpr double radius = 6;

    FluentMenuFlyout(FluentMenuEntries items, FluentMenuFlyoutOptions options, QWidget *parent = nullptr);
    ~FluentMenuFlyout() override;

    // The menu `widget` lies in (itself included), or null.
    static FluentMenuFlyout *of(const QWidget *widget);

    const FluentMenuEntries &items() const { return _items; }
    const FluentMenuFlyoutOptions &options() const { return _options; }
    // One view per entry, kept only when the menu holds a sub-item: the hover rule looks the
    // sub-items up through them.
    const std::vector<QPointer<QWidget>> &keys() const { return _keys; }
    bool listensToHover() const { return !_keys.empty(); }

    // Moves the selected mark to `item`, clearing it from every other item of this menu.
    void selectOnHover(FluentMenuFlyoutItem *item);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeSubMenusAwayFrom(const QPoint &globalPosition);

    FluentMenuEntries _items;
    FluentMenuFlyoutOptions _options;
    std::vector<QPointer<QWidget>> _keys;
    QScrollArea *_scroll;
    QWidget *_column;
};
