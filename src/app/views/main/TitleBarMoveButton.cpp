/*
 * Paints a flat strip and turns left presses into window moves and left double clicks into
 * maximising; other buttons are left alone.
 */
#include "TitleBarMoveButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

TitleBarMoveButton::TitleBarMoveButton(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(height);
}

void TitleBarMoveButton::press(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    // windowHandle() is null while the top-level widget has no native window; a press then moves
    // nothing.
    if (QWindow *handle = window()->windowHandle())
        handle->startSystemMove();
}

void TitleBarMoveButton::doubleClick(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    window()->showMaximized();
}

void TitleBarMoveButton::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QColor::fromRgb(0xF2F3F5));
}
