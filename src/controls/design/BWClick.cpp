/*
 * Turns a left press and release within the area into a tap on the delegate, which holds the
 * callback. Painting puts the decoration first and the hover highlight over it, both behind the
 * child.
 */
#include "BWClick.h"

#include "BWPalette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

BWClick::BWClick(QWidget *child, std::function<void()> onTap, Options options, QWidget *parent, BWMillisClock clock)
    : QWidget(parent)
    , _child(child)
    , _options(std::move(options))
    , _delegate(std::move(onTap), std::move(clock))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void BWClick::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (_options.decoration)
        _options.decoration->paint(painter, rect());
    if (_hovered) {
        const QColor hover = _options.hoverColor.value_or(BWPalette::color(BWPalette::hoverHighlight));
        // The highlight uses the radius from the options, not the decoration's own, so the two
        // must be equal for their corners to match.
        BWBoxDecoration{hover, Qt::transparent, 0, _options.borderRadius}.paint(painter, rect());
    }
}

void BWClick::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button meanwhile clears the flag and so cancels the tap.
    _pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void BWClick::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release here even when the pointer has left, so the position test lets the user
    // cancel by dragging away.
    const bool tapped = _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    _pressed = false;
    event->accept();
    if (tapped)
        _delegate.tap();
}

void BWClick::enterEvent(QEnterEvent *)
{
    _hovered = true;
    update();
}

void BWClick::leaveEvent(QEvent *)
{
    _hovered = false;
    update();
}
