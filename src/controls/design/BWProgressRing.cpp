/*
 * Paints a 270 degree arc that a timer turns by 6 degrees about every 16 ms, so a full turn takes
 * 60 ticks. The timer runs only between show and hide events, so a hidden ring asks for no
 * repaints.
 */
#include "BWProgressRing.h"

#include <QPainter>

BWProgressRing::BWProgressRing(int size, QColor color, double stroke, QWidget *parent)
    : QWidget(parent)
    , _color(color)
    , _stroke(stroke)
{
    setFixedSize(size, size);
    _timer.setInterval(16);
    connect(&_timer, &QTimer::timeout, this, [this] {
        _angle = (_angle + 6) % 360;
        update();
    });
}

void BWProgressRing::showEvent(QShowEvent *)
{
    _timer.start();
}

void BWProgressRing::hideEvent(QHideEvent *)
{
    _timer.stop();
}

void BWProgressRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(_color, _stroke, Qt::SolidLine, Qt::RoundCap));
    const double half = _stroke / 2;
    // drawArc counts in sixteenths of a degree, counter-clockwise when positive, so the negated
    // angle turns the ring clockwise. The inset of half a stroke keeps the pen inside the widget.
    painter.drawArc(QRectF(rect()).adjusted(half, half, -half, -half), -_angle * 16, 270 * 16);
}
