/*
 * Runs the life of tooltip bubbles: waiting, fading in, being hidden by another, coming back and
 * being removed. Hovering starts _showTimer and a held press starts _longPressTimer; both end in
 * ensureTooltipVisible, which creates, reveals or keeps the bubble. Leaving or releasing goes
 * through dismissTooltip, whose timer reverses the fade, and the end of the fade calls
 * removeEntry. The tooltips share two lists, one of those with a bubble and one of those alive,
 * and a single application-wide event filter serves them all. The flags _isConcealed and
 * _forceRemoval decide whether a finished fade-out keeps or removes the bubble.
 */
#include "FluentTooltip.h"

#include "FluentAnimationController.h"
#include "FluentTooltipBubble.h"
#include "MouseConnection.h"

#include "design/RetireWidget.h"

#include <QAccessible>
#include <QApplication>
#include <QEasingCurve>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// In order of creation, with concealed bubbles included, so the last entry is the one to bring
// back.
std::vector<FluentTooltip *> openedTooltipList;
// Holds only tooltips made with a message; the event filter is installed while this list has
// entries.
std::vector<FluentTooltip *> livingTooltips;

// How far a press may wander before it no longer counts as a long press.
constexpr int longPressSlop = 18;

} // namespace

// Sees every pointer event of the application (an event that propagates to parents passes more
// than once; every step here is safe to repeat): notes hover positions over tooltips, removes
// bubbles on any press, and turns a held press into a long press.
class TooltipPointerRoute : public QObject
{
public:
    // Call after adding to livingTooltips: a size of one means the first tooltip has just arrived.
    // Likewise, detach has to follow the removal from the list.
    static void attach()
    {
        if (livingTooltips.size() == 1)
            qApp->installEventFilter(instance());
    }
    static void detach()
    {
        if (livingTooltips.empty())
            qApp->removeEventFilter(instance());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
            && type != QEvent::TouchCancel)
            return false;
        // A touch cancel is not a mouse event, so it must not be cast to one; its position is not
        // used.
        const QPoint global = type == QEvent::TouchCancel
            ? QPoint()
            : static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        if (type == QEvent::MouseMove) {
            for (FluentTooltip *tooltip : livingTooltips) {
                if (tooltip->_hovered)
                    tooltip->_lastHoverPosition = tooltip->window()->mapFromGlobal(global);
                // The distance is the sum of both axes: 10 across and 9 down make 19, which
                // exceeds 18 and ends the long press.
                if (tooltip->_longPressTimer->isActive()
                    && (global - tooltip->_pressPosition).manhattanLength() > longPressSlop)
                    tooltip->_longPressTimer->stop();
            }
            return false;
        }
        // Handling an event can remove entries from openedTooltipList, so the loop runs over a
        // copy and checks that each tooltip is still listed before calling it.
        const std::vector<FluentTooltip *> open = openedTooltipList;
        for (FluentTooltip *tooltip : open) {
            if (std::find(openedTooltipList.begin(), openedTooltipList.end(), tooltip) != openedTooltipList.end())
                tooltip->handlePointerEvent(type);
        }
        // Comes after the open bubbles were handled, so a press first clears them and then arms
        // the nearest enclosing tooltip that has a message. An event delivered to a window object
        // rather than a widget gives a null cast and skips the walk.
        if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            for (auto *w = qobject_cast<QWidget *>(watched); w; w = w->parentWidget()) {
                auto *tooltip = qobject_cast<FluentTooltip *>(w);
                if (tooltip && !tooltip->_message.isEmpty()) {
                    tooltip->_pressPosition = global;
                    tooltip->_longPressTimer->start();
                    break;
                }
            }
        } else if (type != QEvent::MouseButtonPress) {
            for (FluentTooltip *tooltip : livingTooltips)
                tooltip->_longPressTimer->stop();
        }
        // The route only watches; every event goes on to its receiver.
        return false;
    }

private:
    static TooltipPointerRoute *instance()
    {
        static TooltipPointerRoute route;
        return &route;
    }
};

FluentTooltip::FluentTooltip(const QString &message, QWidget *child, FluentTooltipSettings style, QWidget *parent)
    : QWidget(parent)
    , _message(message)
    , _child(child)
    , _settings(FluentTooltipSettings::resolve(style))
    , _fade(new FluentAnimationController(fadeInMs, fadeOutMs, this))
    , _showTimer(new QTimer(this))
    , _dismissTimer(new QTimer(this))
    , _longPressTimer(new QTimer(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    // Without a message nothing is connected and the tooltip joins no list. The event handlers and
    // the destructor test for the same condition.
    if (_message.isEmpty())
        return;
    child->setAccessibleDescription(_message);
    connect(child, &QObject::destroyed, this, [this] {
        if (_entry)
            dismissTooltip(true);
    });
    for (QTimer *timer : {_showTimer, _dismissTimer, _longPressTimer})
        timer->setSingleShot(true);
    _showTimer->setInterval(*_settings.waitDurationMs);
    connect(_showTimer, &QTimer::timeout, this, [this] { ensureTooltipVisible(); });
    // The bubble is not removed here: the reversed fade reports its end to handleStatusChanged,
    // which does that.
    connect(_dismissTimer, &QTimer::timeout, this, [this] { _fade->reverse(); });
    _longPressTimer->setInterval(longPressMs);
    connect(_longPressTimer, &QTimer::timeout, this, &FluentTooltip::handlePress);
    // The controller's linear progress is eased here, so progress 0.5 gives an opacity of 0.875.
    // The cast relies on createNewEntry being the only place that fills _entry.
    connect(_fade, &FluentAnimationController::valueChanged, this, [this](double value) {
        if (auto *bubble = static_cast<TooltipBubble *>(_entry.data()))
            bubble->setOpacity(QEasingCurve(QEasingCurve::OutCubic).valueForProgress(value));
    });
    connect(_fade, &FluentAnimationController::statusChanged, this, &FluentTooltip::handleStatusChanged);
    livingTooltips.push_back(this);
    TooltipPointerRoute::attach();
}

FluentTooltip::~FluentTooltip()
{
    if (_message.isEmpty())
        return;
    // The child goes after this part of the tooltip; its end must not reach it.
    if (_child)
        disconnect(_child, nullptr, this, nullptr);
    // The entry goes while the timers and the fade still exist. Leaving livingTooltips before
    // detach lets the filter be removed with the last tooltip.
    removeEntry();
    livingTooltips.erase(std::remove(livingTooltips.begin(), livingTooltips.end(), this), livingTooltips.end());
    TooltipPointerRoute::detach();
}

void FluentTooltip::setMessage(const QString &message)
{
    // The pointer route and the timers are wired only for a tooltip made with a message.
    if (_message.isEmpty() || message.isEmpty())
        return;
    _message = message;
    if (_child)
        _child->setAccessibleDescription(_message);
}

const std::vector<FluentTooltip *> &FluentTooltip::openedTooltips()
{
    return openedTooltipList;
}

bool FluentTooltip::bubbleVisible() const
{
    return _entry && !_isConcealed && _entry->isVisible();
}

void FluentTooltip::enterEvent(QEnterEvent *event)
{
    if (_message.isEmpty() || !mouseConnected())
        return;
    // While this is set, the pointer route keeps _lastHoverPosition current, so the bubble appears
    // where the pointer rests and not where it entered.
    _hovered = true;
    _lastHoverPosition = window()->mapFromGlobal(event->globalPosition().toPoint());
    showTooltip();
}

void FluentTooltip::leaveEvent(QEvent *)
{
    if (_message.isEmpty() || !_hovered)
        return;
    _hovered = false;
    handleMouseExit();
}

void FluentTooltip::hideEvent(QHideEvent *event)
{
    // Taken out of the window (not the window minimised): the bubble goes at once.
    if (!event->spontaneous() && !_message.isEmpty()) {
        if (_entry)
            dismissTooltip(true);
        _showTimer->stop();
    }
    QWidget::hideEvent(event);
}

// Returning to the control cancels a dismissal that has not begun to fade. A wait already running
// goes on and is not started afresh.
void FluentTooltip::showTooltip()
{
    _dismissTimer->stop();
    if (_showTimer->isActive())
        return;
    _showTimer->start();
}

bool FluentTooltip::ensureTooltipVisible()
{
    _showTimer->stop();
    // Withdraws an earlier dismissal, so that the bubble can again be concealed and kept.
    _forceRemoval = false;
    if (_isConcealed) {
        if (mouseConnected())
            concealOtherTooltips();
        revealTooltip();
        return true;
    }
    if (!_entry) {
        createNewEntry();
        _fade->forward(0);
        return true;
    }
    // The bubble exists and is not concealed. It may be fading out, so the fade turns round from
    // its present value instead of starting at 0.
    _dismissTimer->stop();
    _fade->forward();
    return false;
}

void FluentTooltip::createNewEntry()
{
    QWidget *overlay = window();
    // The target is in window coordinates: the pointer if a mouse hovers, else the centre of the
    // child, else that of the tooltip. A child of 80 by 20 at (100, 40) gives (140, 50).
    QPointF target;
    if (mouseConnected() && _lastHoverPosition)
        target = *_lastHoverPosition;
    else if (_child)
        target = QRectF(_child->mapTo(overlay, QPoint(0, 0)), _child->size()).center();
    else
        target = QRectF(mapTo(overlay, QPoint(0, 0)), size()).center();
    auto *bubble = new TooltipBubble(_message, _settings, target, overlay);
    _entry = bubble;
    bubble->show();
    bubble->raise();
    _isConcealed = false;
    announce();
    if (mouseConnected())
        concealOtherTooltips();
    openedTooltipList.push_back(this);
}

void FluentTooltip::announce()
{
    if (auto *bubble = static_cast<TooltipBubble *>(_entry.data())) {
        QAccessibleEvent event(bubble->label(), QAccessible::Alert);
        QAccessible::updateAccessibility(&event);
    }
}

void FluentTooltip::concealOtherTooltips()
{
    const std::vector<FluentTooltip *> open = openedTooltipList;
    for (FluentTooltip *other : open) {
        if (other != this)
            other->concealTooltip();
    }
}

// Hides the bubble but keeps it and its place in the list for a later return. One already being
// dismissed is left to finish, because concealing it would bring it back later.
void FluentTooltip::concealTooltip()
{
    if (_isConcealed || _forceRemoval)
        return;
    _isConcealed = true;
    _showTimer->stop();
    _dismissTimer->stop();
    if (_entry)
        _entry->hide();
    _fade->reverse();
}

void FluentTooltip::revealTooltip()
{
    if (!_isConcealed)
        return;
    _isConcealed = false;
    _showTimer->stop();
    _dismissTimer->stop();
    if (_entry) {
        _entry->show();
        _entry->raise();
    }
    announce();
    _fade->forward(0);
}

void FluentTooltip::revealLastTooltip()
{
    if (!openedTooltipList.empty())
        openedTooltipList.back()->revealTooltip();
}

void FluentTooltip::handlePress()
{
    // Makes the next dismissal wait, so the text stays readable for a while after the finger or
    // button is lifted.
    _pressActivated = true;
    // Desktop platforms give no feedback for a long press.
    ensureTooltipVisible();
}

void FluentTooltip::handlePointerEvent(QEvent::Type type)
{
    if (!_entry)
        return;
    if (type == QEvent::MouseButtonPress)
        handleMouseExit(true);
    else
        handleMouseExit();
}

void FluentTooltip::handleMouseExit(bool immediately)
{
    _lastHoverPosition.reset();
    // A concealed bubble has no visible fade to play, so it is removed directly.
    dismissTooltip(immediately || _isConcealed);
}

void FluentTooltip::dismissTooltip(bool immediately)
{
    _showTimer->stop();
    if (immediately) {
        removeEntry();
        return;
    }
    // From here on concealTooltip leaves this bubble alone, and the end of the fade removes it.
    _forceRemoval = true;
    // One release may be seen several times as it passes up the parents. The first pass starts the
    // 1500 ms wait and clears _pressActivated; without this test the second would restart the
    // timer with 0.
    if (!_dismissTimer->isActive()) {
        _dismissTimer->start(_pressActivated ? showAfterLongPressMs : 0);
    }
    _pressActivated = false;
}

void FluentTooltip::handleStatusChanged()
{
    // Concealing also runs the fade down to dismissed, and then the bubble has to survive unless
    // its removal was asked for.
    if (_fade->status() == FluentAnimationController::Status::dismissed && (_forceRemoval || !_isConcealed))
        removeEntry();
}

// With A shown first and then B, the list is A, B and A is concealed. Removing B leaves A at the
// back, and revealLastTooltip shows it again. This tooltip must be off the list by then, or it
// would find itself.
void FluentTooltip::removeEntry()
{
    const auto found = std::find(openedTooltipList.begin(), openedTooltipList.end(), this);
    if (found != openedTooltipList.end())
        openedTooltipList.erase(found);
    _showTimer->stop();
    _dismissTimer->stop();
    _isConcealed = false;
    // The removal may come while the window closes and hides its children one after the other.
    QWidget *entry = _entry;
    _entry = nullptr;
    retireWidget(entry);
    // Without a bubble to remove, as on leaving before the wait is over, no other tooltip is
    // brought back.
    if (entry && mouseConnected())
        revealLastTooltip();
}
