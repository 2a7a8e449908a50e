/*
 * Lays out a row or column of controls in a scroll area without visible scroll bars, moved by two
 * overlaid arrows or by dragging with the mouse. The scroll bar's value is the one record of the
 * position: arrow clicks animate it, drags set it directly, and its signals decide which arrows
 * show. An event filter on the strip, its content and the application drives the rest, keeping
 * sizes in step and telling a drag from a click on a control. An optional leading widget stays
 * outside the scrolled part.
 */
#include "ScrollTabBar.h"

#include "components/ScrollArrowButton.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

QBoxLayout::Direction directionOf(Qt::Orientation axis)
{
    return axis == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
}

// The palette colour alone paints nothing on a plain child widget; the auto fill makes it visible.
void paintWhite(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

ScrollTabBar::ScrollTabBar(Qt::Orientation axis, QWidget *leading, QWidget *parent)
    : QWidget(parent)
    , _axis(axis)
{
    paintWhite(this);
    auto *outer = new QBoxLayout(directionOf(axis), this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (leading)
        outer->addWidget(leading);
    _stripArea = new QWidget(this);
    _stripArea->setObjectName(QStringLiteral("ScrollTabBarStrip"));
    _stripArea->installEventFilter(this);
    outer->addWidget(_stripArea, 1);

    // No layout manages the scroll area or the arrows within the strip, so that the arrows can lie
    // over the content. The resize branch of eventFilter() gives them their geometry.
    _scrollArea = new QScrollArea(_stripArea);
    _scrollArea->setFrameShape(QFrame::NoFrame);
    _scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The arrow keys belong to the canvas, never to the strip.
    _scrollArea->setFocusPolicy(Qt::NoFocus);
    // The scroll area leaves the content's size alone; fitContent() sets it.
    _scrollArea->setWidgetResizable(false);
    paintWhite(_scrollArea->viewport());
    _content = new QWidget;
    _content->setObjectName(QStringLiteral("ScrollTabBarContent"));
    _contentLayout = new QBoxLayout(directionOf(axis), _content);
    _contentLayout->setContentsMargins(0, 0, 0, 0);
    _contentLayout->setSpacing(0);
    _content->installEventFilter(this);
    // The scroll area takes ownership of the content here. The layout is already in place, as
    // QScrollArea requires.
    _scrollArea->setWidget(_content);

    _startArrow = new ScrollArrowButton(ScrollArrowButton::Edge::start, axis, arrowFadeMs, _stripArea);
    _startArrow->setObjectName(QStringLiteral("ScrollTabBarStartArrow"));
    _endArrow = new ScrollArrowButton(ScrollArrowButton::Edge::end, axis, arrowFadeMs, _stripArea);
    _endArrow->setObjectName(QStringLiteral("ScrollTabBarEndArrow"));
    connect(_startArrow, &QAbstractButton::clicked, this, [this] { scrollBy(-scrollStep); });
    connect(_endArrow, &QAbstractButton::clicked, this, [this] { scrollBy(scrollStep); });

    _scrollAnimation = new QPropertyAnimation(scrollBar(), "value", this);
    _scrollAnimation->setDuration(scrollMs);
    _scrollAnimation->setEasingCurve(QEasingCurve::Linear);
    // A new position is checked at once, so the arrows follow a drag or an animation as it runs. A
    // new range often comes amid a layout pass, so its check waits for the event loop.
    connect(scrollBar(), &QScrollBar::valueChanged, this, &ScrollTabBar::checkArrows);
    connect(scrollBar(), &QScrollBar::rangeChanged, this, &ScrollTabBar::scheduleArrowCheck);

    // Presses on the controls reach the strip only through the application: a drag that starts on
    // a button is the strip's, not the button's.
    qApp->installEventFilter(this);
}

ScrollTabBar::~ScrollTabBar()
{
    qApp->removeEventFilter(this);
}

void ScrollTabBar::addControl(QWidget *control)
{
    _contentLayout->addWidget(control);
}

void ScrollTabBar::addSpacing(int pixels)
{
    _contentLayout->addSpacing(pixels);
}

QScrollBar *ScrollTabBar::scrollBar() const
{
    return _axis == Qt::Horizontal ? _scrollArea->horizontalScrollBar() : _scrollArea->verticalScrollBar();
}

int ScrollTabBar::offset() const
{
    return scrollBar()->value();
}

int ScrollTabBar::maxExtent() const
{
    // Stays 0 while the content fits the viewport, which pins scrollBy() and drags to 0.
    return scrollBar()->maximum();
}

void ScrollTabBar::scrollBy(int delta)
{
    // From offset 30 a delta of -50 gives -20, clamped to 0. A click during a running animation
    // counts from the position reached so far, not from the earlier target.
    const int target = std::clamp(offset() + delta, 0, maxExtent());
    _scrollAnimation->stop();
    _scrollAnimation->setStartValue(offset());
    _scrollAnimation->setEndValue(target);
    _scrollAnimation->start();
}

void ScrollTabBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later shows keep the layout; resizes and layout requests keep it current from then on.
    if (_shownOnce)
        return;
    _shownOnce = true;
    fitContent();
    scheduleArrowCheck();
}

bool ScrollTabBar::eventFilter(QObject *watched, QEvent *event)
{
    // The strip and the content are also seen through the application's filter, so their events
    // can pass here twice. The steps below must give the same result when repeated.
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == _stripArea) {
            _scrollArea->setGeometry(_stripArea->rect());
            placeArrows();
            fitContent();
            scheduleArrowCheck();
        }
        break;
    case QEvent::LayoutRequest:
        // Posted when controls are added or change their size hints, so the content grows or
        // shrinks with them.
        if (watched == _content) {
            fitContent();
            scheduleArrowCheck();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // The application's filter also sees mouse events for window objects that are not widgets,
        // for which the cast would be invalid.
        if (watched->isWidgetType())
            return filterMouse(static_cast<QWidget *>(watched), event);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ScrollTabBar::fitContent()
{
    // Takes the layout's wish along the axis and the viewport's size across it. Horizontally, a
    // hint of 600 by 30 in a viewport of 400 by 40 gives 600 by 40, which leaves a scroll range of
    // 200.
    const QSize hint = _contentLayout->sizeHint();
    const QSize viewport = _scrollArea->viewport()->size();
    if (_axis == Qt::Horizontal)
        _content->resize(hint.width(), viewport.height());
    else
        _content->resize(viewport.width(), hint.height());
}

void ScrollTabBar::placeArrows()
{
    const QRect strip = _stripArea->rect();
    if (_axis == Qt::Horizontal) {
        _startArrow->place(QRect(0, 0, arrowExtent, strip.height()));
        _endArrow->place(QRect(strip.width() - arrowExtent, 0, arrowExtent, strip.height()));
    } else {
        _startArrow->place(QRect(0, 0, strip.width(), arrowExtent));
        _endArrow->place(QRect(0, strip.height() - arrowExtent, strip.width(), arrowExtent));
    }
}

void ScrollTabBar::scheduleArrowCheck()
{
    // A burst of resizes and layout requests shares one check, run once control returns to the
    // event loop. The flag falls before the check, so a change made during it can schedule
    // another.
    if (_checkScheduled)
        return;
    _checkScheduled = true;
    QTimer::singleShot(0, this, [this] {
        _checkScheduled = false;
        checkArrows();
    });
}

// One check changes at most one arrow, the start arrow first; the next change of the position or
// of the strip's size settles the other.
void ScrollTabBar::checkArrows()
{
    const int position = offset();
    // Both comparisons are strict: exactly at edgeThreshold the arrow keeps its state. The shown
    // flags keep repeated checks from restarting a fade.
    if (position > edgeThreshold && !_startShown) {
        setStartShown(true);
        return;
    }
    if (position < edgeThreshold && _startShown) {
        setStartShown(false);
        return;
    }
    // The distance still to scroll: a maximum of 200 at position 150 leaves 50.
    const int rest = maxExtent() - position;
    if (rest > edgeThreshold && !_endShown)
        setEndShown(true);
    else if (rest < edgeThreshold && _endShown)
        setEndShown(false);
}

void ScrollTabBar::setStartShown(bool shown)
{
    _startShown = shown;
    _startArrow->setShown(shown);
}

void ScrollTabBar::setEndShown(bool shown)
{
    _endShown = shown;
    _endArrow->setShown(shown);
}

bool ScrollTabBar::focusInside() const
{
    // Covers the leading widget and the controls. While one of them holds the focus no drag
    // starts, so moving the mouse in a text field stays the field's own.
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

int ScrollTabBar::along(const QPointF &point) const
{
    return int(std::lround(_axis == Qt::Horizontal ? point.x() : point.y()));
}

bool ScrollTabBar::filterMouse(QWidget *target, QEvent *event)
{
    // Lets the release sent below reach the control. Without this, the release branch would take
    // it for the end of the drag, clear the state and swallow it.
    if (_cancellingPress)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // Only a real mouse drags the strip; touch and pen never do.
    if (mouse->source() != Qt::MouseEventNotSynthesized
        || mouse->pointingDevice()->type() != QInputDevice::DeviceType::Mouse)
        return false;
    QWidget *viewport = _scrollArea->viewport();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // The arrows and the leading widget are outside the viewport, so presses on them never
        // start a drag.
        if (mouse->button() != Qt::LeftButton || !(target == viewport || viewport->isAncestorOf(target)))
            return false;
        // The same press passed on to a parent of the control that ignored it.
        if (_pressed && _pressTarget && target->isAncestorOf(_pressTarget))
            return false;
        _pressed = true;
        _dragging = false;
        _pressTarget = target;
        // Global coordinates, because the content moves under the pointer during a drag and local
        // ones would shift with it.
        _pressGlobal = mouse->globalPosition();
        _pressOffset = offset();
        // The control still gets the press, so a plain click works as usual.
        return false;
    }
    case QEvent::MouseMove: {
        if (!_pressed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const int delta = along(mouse->globalPosition() - _pressGlobal);
        if (!_dragging) {
            // With a drag distance of 10, a move of 9 remains a click and one of 10 starts the
            // drag.
            if (std::abs(delta) < QApplication::startDragDistance() || focusInside())
                return false;
            _dragging = true;
            _scrollAnimation->stop();
            // The control under the press lets go without a click: released far outside itself.
            if (_pressTarget) {
                const QPointF outside(-1e6, -1e6);
                QMouseEvent cancel(QEvent::MouseButtonRelease, outside, _pressTarget->mapToGlobal(outside),
                                   Qt::LeftButton, Qt::NoButton, mouse->modifiers(), mouse->pointingDevice());
                // sendEvent() runs the filters before it returns, so the flag has to be up for
                // exactly this call.
                _cancellingPress = true;
                QCoreApplication::sendEvent(_pressTarget, &cancel);
                _cancellingPress = false;
            }
        }
        // Measured from the press, not from the last move: pressed at offset 100 and moved 30 to
        // the right, the strip goes to 70 and the content follows the pointer.
        scrollBar()->setValue(std::clamp(_pressOffset - delta, 0, maxExtent()));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!_pressed || mouse->button() != Qt::LeftButton)
            return false;
        // Read before the reset. The release that ends a drag is swallowed, since the control
        // already had its own; after a plain click it passes through.
        const bool dragged = _dragging;
        _pressed = false;
        _dragging = false;
        _pressTarget = nullptr;
        return dragged;
    }
    default:
        return false;
    }
}
