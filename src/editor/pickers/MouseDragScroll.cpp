/*
 * Turns left-button drags into scrolling by filtering the mouse events of the watched widgets. A
 * press records the pointer and the bar's value, the first move past the threshold fixes the drag
 * as along or across the axis, and the release clears the state. One state serves all watched
 * widgets.
 */
#include "MouseDragScroll.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdlib>
#include <utility>

MouseDragScroll::MouseDragScroll(QScrollArea *area, Qt::Orientation orientation, QObject *parent)
    : QObject(parent)
    , _area(area)
    , _orientation(orientation)
{
    watch(area->viewport());
}

void MouseDragScroll::watch(QWidget *widget)
{
    widget->installEventFilter(this);
}

bool MouseDragScroll::eventFilter(QObject *watched, QEvent *event)
{
    // Dereferences _area, so it may be called only after a check that the area still exists.
    const auto bar = [this] {
        return _orientation == Qt::Horizontal ? _area->horizontalScrollBar() : _area->verticalScrollBar();
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !_area)
            return false;
        _drag = Drag::Pressed;
        // Screen coordinates stay comparable while the content, and a watched button with it,
        // moves under the pointer.
        _pressAt = mouse->globalPosition().toPoint();
        _scrollAtPress = bar()->value();
        return false;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (_drag == Drag::None || !(mouse->buttons() & Qt::LeftButton) || !_area)
            return false;
        const QPoint moved = mouse->globalPosition().toPoint() - _pressAt;
        const int along = _orientation == Qt::Horizontal ? moved.x() : moved.y();
        const int across = _orientation == Qt::Horizontal ? moved.y() : moved.x();
        if (_drag == Drag::Pressed) {
            // Below 8 pixels on both axes nothing is decided. In a vertical area a move of (3,
            // -10) gives along -10 and across 3, so it scrolls; a tie scrolls too.
            if (std::max(std::abs(along), std::abs(across)) < threshold)
                return false;
            _drag = std::abs(along) >= std::abs(across) ? Drag::Along : Drag::Across;
            // The button under the press is no longer being clicked.
            if (auto *button = qobject_cast<QAbstractButton *>(watched))
                button->setDown(false);
        }
        // Measured from the press, not from the last move: pressed at value 40 and dragged 10 up,
        // the bar goes to 50.
        if (_drag == Drag::Along)
            bar()->setValue(_scrollAtPress - along);
        // Consumed, because a button that still saw the moves would set itself down again and
        // click at the release.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const Drag drag = std::exchange(_drag, Drag::None);
        if (drag == Drag::Across && _onCrossDrag) {
            const QPoint moved = mouse->globalPosition().toPoint() - _pressAt;
            _onCrossDrag(_orientation == Qt::Horizontal ? moved.y() : moved.x());
        }
        // The release goes on to the button, which no longer counts as held down, so it does not click.
        return false;
    }
    default:
        return false;
    }
}
