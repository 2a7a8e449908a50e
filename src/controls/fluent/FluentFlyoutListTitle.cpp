/*
 * Lays out a menu row once, in the constructor, and then only repaints it as its flags change.
 * Pointer events set the hover and press flags, stateFill() turns them into a colour, and
 * paintEvent() lays that over the selected mark. The action runs on a left click released inside
 * the row or on a key press, and entered() tells listeners that the pointer has come in.
 */
#include "FluentFlyoutListTitle.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Sets font and text colour on the view itself, so it no longer takes these from its parent. The
// colour works for views that draw with the WindowText role, as QLabel does.
void giveTextStyle(QWidget *view, double pixelSize, double letterSpacing, const QColor &color)
{
    QFont font = view->font();
    font.setPixelSize(qRound(pixelSize));
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    view->setFont(font);
    QPalette palette = view->palette();
    palette.setColor(QPalette::WindowText, color);
    view->setPalette(palette);
}

} // namespace

FluentFlyoutListTitle::FluentFlyoutListTitle(FluentListTitleOptions options, QWidget *parent)
    : QWidget(parent)
    , _onPressed(std::move(options.onPressed))
    , _theme(options.theme)
    , _selected(options.selected)
{
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (options.constraints) {
        options.constraints->applyTo(this);
        // With limits set, the row no longer asks for all the width it can get; its height stays
        // at the size hint unless the limits say otherwise.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(options.padding);
    row->setSpacing(0);
    if (options.icon) {
        options.icon->setFixedSize(iconSize, iconSize);
        row->addWidget(options.icon);
        row->addSpacing(gap);
    }
    if (options.text) {
        giveTextStyle(options.text, 14, -0.15, _theme.foreground);
        // The stretch gives the text the spare width and pushes the trailing view to the far edge.
        row->addWidget(options.text, 1);
        row->addSpacing(gap);
    }
    // An empty view stands in for a missing one and is fixed to no size, so only the gap of 10
    // after the text remains.
    QWidget *trailing = options.trailing ? options.trailing : new QWidget;
    giveTextStyle(trailing, trailingSize, 0, _theme.faintStroke);
    if (!options.trailing)
        trailing->setFixedSize(0, 0);
    row->addWidget(trailing, 0, Qt::AlignVCenter);
}

void FluentFlyoutListTitle::setSelected(bool selected)
{
    if (_selected == selected)
        return;
    _selected = selected;
    update();
}

QColor FluentFlyoutListTitle::stateFill() const
{
    // Disabled comes first, so leftover hover or press flags show nothing.
    if (!isEnabled())
        return Qt::transparent;
    if (_pressed)
        return _theme.pressed;
    if (_hovered)
        return _theme.hover;
    return Qt::transparent;
}

void FluentFlyoutListTitle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF box = rect();
    if (_selected) {
        painter.setBrush(_theme.selected);
        painter.drawRoundedRect(box, radius, radius);
    }
    painter.setBrush(stateFill());
    painter.drawRoundedRect(box, radius, radius);
    if (hasFocus()) {
        // Without this the ring would also fill the row and hide the colours below it.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(_theme.foreground, 2));
        // Moved in by 1, half the pen width, so the ring is not cut off at the edge.
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius, radius);
    }
}

void FluentFlyoutListTitle::enterEvent(QEnterEvent *)
{
    _hovered = true;
    update();
    emit entered();
}

void FluentFlyoutListTitle::leaveEvent(QEvent *)
{
    _hovered = false;
    _pressed = false;
    update();
}

void FluentFlyoutListTitle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        // The base class ignores the event, which lets it go on to the parent.
        QWidget::mousePressEvent(event);
        return;
    }
    _pressed = true;
    update();
}

void FluentFlyoutListTitle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The flag is cleared before the action runs, so the action finds the row already released.
    _pressed = false;
    update();
    if (rect().contains(event->position().toPoint()) && _onPressed)
        _onPressed();
}

void FluentFlyoutListTitle::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Without an action these keys go to the base class like others, and so on to the parent.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && _onPressed) {
        _onPressed();
        return;
    }
    QWidget::keyPressEvent(event);
}
