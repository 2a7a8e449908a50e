/*
 * Draws a horizontal track with a round thumb and turns pointer positions into a fraction from 0
 * to 1. Painting and hit testing both use trackRect(), so the thumb is drawn where the pointer
 * picked. setState() changes the look silently, while moveTo() stores the position and emits
 * moved; the thumb's colour changes only through setState().
 */
#include "ColorTrackSlider.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr double sidePadding = 16;
constexpr double trackHeight = 10;
constexpr double trackThumbRadius = 9;
constexpr int checkerSize = 5;

// Cells at the right and bottom edges are cut to the box, so the pattern never spills over when
// the size is not a multiple of 5.
void paintChecker(QPainter &painter, const QRectF &box)
{
    painter.fillRect(box, Qt::white);
    const QColor grey = QColor::fromRgba(0xFFDDDDDD);
    for (int x = 0; x * checkerSize < box.width(); ++x) {
        for (int y = 0; y * checkerSize < box.height(); ++y) {
            if ((x + y) % 2 == 0)
                painter.fillRect(QRectF(box.left() + x * checkerSize, box.top() + y * checkerSize, checkerSize, checkerSize)
                                     .intersected(box),
                                 grey);
        }
    }
}

} // namespace

ColorTrackSlider::ColorTrackSlider(Track track, QWidget *parent)
    : QWidget(parent)
    , _track(track)
{
    setCursor(Qt::PointingHandCursor);
}

void ColorTrackSlider::setState(double position, QColor color)
{
    if (position == _position && color == _color)
        return;
    _position = position;
    _color = color;
    update();
}

QRectF ColorTrackSlider::trackRect() const
{
    // The side padding of 16 exceeds the thumb's radius of 9, so the thumb is not cut off at
    // either end. In a slider 30 high the track's top is at 10.
    return {sidePadding, (height() - trackHeight) / 2, width() - 2 * sidePadding, trackHeight};
}

void ColorTrackSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    QPainterPath rounded;
    rounded.addRoundedRect(track, trackHeight / 2, trackHeight / 2);
    painter.save();
    painter.setClipPath(rounded);
    QLinearGradient gradient(track.topLeft(), track.topRight());
    if (_track == Track::hue) {
        // Seven stops lie 60 degrees apart, from red through yellow, green, cyan, blue and magenta
        // back to red. Between neighbours only one RGB channel changes, so a linear blend follows
        // the hue circle.
        for (int step = 0; step <= 6; ++step)
            gradient.setColorAt(step / 6.0, QColor::fromHsvF(std::min(step / 6.0, 0.9999), 1, 1));
    } else {
        // The checker goes down first so that it shows through the transparent part. Both ends
        // share the same red, green and blue and differ only in alpha.
        paintChecker(painter, track);
        QColor clear = _color;
        clear.setAlpha(0);
        QColor opaque = _color;
        opaque.setAlpha(255);
        gradient.setColorAt(0, clear);
        gradient.setColorAt(1, opaque);
    }
    painter.fillRect(track, gradient);
    // This drops the rounded clip, since the thumb is taller than the track and would be cut by
    // it.
    painter.restore();

    const QPointF thumb(track.left() + _position * track.width(), track.center().y());
    painter.setPen(QPen(QColor(0, 0, 0, 50), 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(thumb, trackThumbRadius, trackThumbRadius);
    painter.setPen(Qt::NoPen);
    // The inner disc lies on the white one, so a translucent colour shows lighter here, without
    // the checker.
    painter.setBrush(_color);
    painter.drawEllipse(thumb, trackThumbRadius - 2.5, trackThumbRadius - 2.5);
}

void ColorTrackSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        moveTo(event->position().x());
}

void ColorTrackSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        moveTo(event->position().x());
}

void ColorTrackSlider::moveTo(double x)
{
    const QRectF track = trackRect();
    // In a slider 132 wide the track runs from 16 to 116, so x = 66 gives 0.5. The lower limit of
    // 1 covers a slider of 32 or less, where the padding leaves no track.
    const double position = std::clamp((x - track.left()) / std::max(1.0, track.width()), 0.0, 1.0);
    _position = position;
    update();
    emit moved(position);
}
