#pragma once
// A short text in a small bubble over the window, shown when the mouse rests on a control for a
// second or at once on a long press. All tooltips form one family: with a mouse connected, showing
// one bubble hides the others, and when it goes the one shown before comes back. Any press
// anywhere removes a bubble at once.

#include "FluentTooltipSettings.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class FluentAnimationController;
class QTimer;

class FluentTooltip : public QWidget
{
    Q_OBJECT

public:
    static constexpr int verticalOffset = 24;
    static constexpr int screenMargin = 10;
    static constexpr int fadeInMs = 150;
    static constexpr int fadeOutMs = 75;
    static constexpr int longPressMs = 500;
    static constexpr int showAfterLongPressMs = 1500;

    // An empty `message` adds nothing to `child`.
    FluentTooltip(const QString &message, QWidget *child, FluentTooltipSettings style = {}, QWidget *parent = nullptr);
    ~FluentTooltip() override;

    // Shows the bubble, or brings it back; true when it created or revealed one.
    bool ensureTooltipVisible();

    const QString &message() const { return _message; }
    // The next bubble shows `message` (one on the window now keeps its text until it goes). A
    // tooltip made without a message stays without one, and an empty `message` changes nothing.
    void setMessage(const QString &message);
    QWidget *child() const { return _child; }
    // The bubble while it exists (shown, fading or hidden by another), else null.
    QWidget *bubble() const { return _entry; }
    // The bubble is on the window now.
    bool bubbleVisible() const;
    bool isConcealed() const { return _isConcealed; }
    // The bubbles of the family, oldest first.
    static const std::vector<FluentTooltip *> &openedTooltips();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class TooltipPointerRoute;

    void showTooltip();
    void createNewEntry();
    void concealOtherTooltips();
    void concealTooltip();
    void revealTooltip();
    static void revealLastTooltip();
    void handlePress();
    void handlePointerEvent(QEvent::Type type);
    void handleMouseExit(bool immediately = false);
    void dismissTooltip(bool immediately = false);
    void handleStatusChanged();
    void removeEntry();
    void announce();

    QString _message;
    QPointer<QWidget> _child;
    FluentTooltipSettings _settings;
    FluentAnimationController *_fade;
    QPointer<QWidget> _entry;
    QTimer *_showTimer;
    QTimer *_dismissTimer;
    QTimer *_longPressTimer;
    QPoint _pressPosition;
    bool _hovered = false;
    bool _pressActivated = false;
    std::optional<QPoint> _lastHoverPosition;
    bool _isConcealed = false;
    bool _forceRemoval = false;
};
