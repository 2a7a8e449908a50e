#pragma once
// A button showing a title and an arrow that opens a menu of its entries beside itself, and keeps
// its pressed outline while the menu is open. Entries are copied for each opening: the one at
// `selectedIndex` is marked, entries of sub-menus keep their own marks.

#include "FluentButtonStyle.h"
#include "FluentMenuEntry.h"
#include "FluentMenuFlyout.h"
#include "FlyoutView.h"

#include <QFuture>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

class FlyoutController;

struct FluentDropDownButtonOptions
{
    FluentViewBuilder title;
    // The arrow; none: the kit's chevron, tinted by the button's state.
    FluentViewBuilder trailing;
    double verticalOffset = 8;
    FluentMenuEntries items;
    bool disabled = false;
    FlyoutPlacementMode placement = FlyoutPlacementMode::bottomCenter;
    QColor menuColor = Qt::white;
    double menuElevation = 5;
    std::optional<QMargins> menuPadding;
    std::optional<BoxConstraints> menuConstraints;
    FluentMenuTheme menuTheme;
    std::optional<int> selectedIndex;
    bool hoverSelect = false;
    FluentButtonStyle buttonStyle = FluentButtonStyle::standard();
};

class FluentDropDownButton : public QWidget
{
    Q_OBJECT

public:
    static constexpr int gap = 8;
    static constexpr int iconSize = 20;

    explicit FluentDropDownButton(FluentDropDownButtonOptions options, QWidget *parent = nullptr);

    // The host's rebuild with new values; the open menu, if any, stays as it was opened.
    void setOptions(FluentDropDownButtonOptions options);

    // Opens the menu; the answer comes when it has closed. Nothing happens while it is open or
    // when there are no entries.
    QFuture<QVariant> open(bool barrierDismissible = true, bool dismissOnPointerMoveAway = false,
                           bool dismissWithEsc = true);
    bool isOpen() const;
    FlyoutController *controller() const { return _controller; }

    FluentButtonState state() const;
    // The outline drawn now: the pressed outline while the menu is open.
    FluentButtonShape shownShape() const;
    QColor shownFill() const;
    // The tint of an icon arrow in the current state.
    QColor arrowColor() const;
    QWidget *titleView() const { return _title; }
    QWidget *trailingView() const { return _trailing; }

    // The copy of `item` shown in the menu; `index` is its place among the top-level entries.
    std::shared_ptr<FluentMenuEntry> transformItem(const std::shared_ptr<FluentMenuEntry> &item,
                                                   std::optional<int> index) const;

    static FlyoutTransitionFrame defaultTransitionBuilder(double t, bool running, bool forward,
                                                          FlyoutPlacementMode placement, QSizeF box);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void refreshLook();

    FluentDropDownButtonOptions _options;
    FlyoutController *_controller;
    QPointer<QWidget> _title;
    QPointer<QWidget> _trailing;
    bool _hovered = false;
    bool _pressed = false;
};
