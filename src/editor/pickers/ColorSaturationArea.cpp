/*
 * Paints the plane of saturation and value for one hue and turns pointer positions into those two
 * numbers. A pick goes through setHsv() first, so the thumb has its new place before picked is
 * emitted. setHsv() itself emits nothing, which lets the owner push a state from its picked
 * handler without starting a loop.
 */
#include "ColorSaturationArea.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr double cornerRadius = 4;
constexpr double thumbRadius = 6;

} // namespace

ColorSaturationArea::ColorSaturationArea(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
}

void ColorSaturationArea::setHsv(double hue, double saturation, double value)
{
    if (hue == _hue && saturation == _saturation && value == _value)
        return;
    _hue = hue;
    _saturation = saturation;
    _value = value;
    update();
}

void ColorSaturationArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    // Only the top corners are round: the sliders continue below the square.
    QPainterPath shape;
    // The plain rectangle starts 4 pixels down and squares off the bottom corners. Winding fill
    // makes the overlap count as inside, and simplified() merges both into one outline for the
    // clip.
    shape.addRoundedRect(box, cornerRadius, cornerRadius);
    shape.addRect(box.adjusted(0, cornerRadius, 0, 0));
    shape.setFillRule(Qt::WindingFill);
    painter.setClipPath(shape.simplified());
    // Three layers make the plane: the pure hue, white fading out to the right, then black growing
    // towards the bottom. The top left ends up white, the top right the pure hue and the bottom
    // edge black.
    painter.fillRect(box, QColor::fromHsvF(_hue / 360, 1, 1));
    QLinearGradient white(box.topLeft(), box.topRight());
    white.setColorAt(0, Qt::white);
    white.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(box, white);
    QLinearGradient black(box.topLeft(), box.bottomLeft());
    black.setColorAt(0, QColor(0, 0, 0, 0));
    black.setColorAt(1, Qt::black);
    painter.fillRect(box, black);
    painter.setClipping(false);

    // In a box of 200 by 100, saturation 0.25 and value 0.75 put the thumb at (50, 25).
    const QPointF thumb(box.left() + _saturation * box.width(), box.top() + (1 - _value) * box.height());
    painter.setBrush(Qt::NoBrush);
    // The wider translucent dark ring lies under the white one, so the thumb still stands out on
    // pale colours.
    painter.setPen(QPen(QColor(0, 0, 0, 60), 3));
    painter.drawEllipse(thumb, thumbRadius, thumbRadius);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawEllipse(thumb, thumbRadius, thumbRadius);
}

void ColorSaturationArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pickAt(event->position());
}

void ColorSaturationArea::mouseMoveEvent(QMouseEvent *event)
{
    // A move event has no button of its own, so the held buttons are tested instead.
    if (event->buttons() & Qt::LeftButton)
        pickAt(event->position());
}

void ColorSaturationArea::pickAt(QPointF position)
{
    // A drag can run past the edges while the button is held, and clamping then keeps the pick on
    // the border. The lower limit of 1 avoids dividing by zero in an empty widget.
    const double saturation = std::clamp(position.x() / std::max(1, width()), 0.0, 1.0);
    const double value = 1 - std::clamp(position.y() / std::max(1, height()), 0.0, 1.0);
    setHsv(_hue, saturation, value);
    emit picked(saturation, value);
}
