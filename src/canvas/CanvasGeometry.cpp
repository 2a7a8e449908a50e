/*
 * Turns points and boxes about a centre and tests points against upright rectangles, without
 * keeping any state. The bounds of a turned box come from turning its four corners, and the corner
 * zones are small rectangles put through the same half-open test.
 */
#include "CanvasGeometry.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace CanvasGeometry {

QPointF rotate(QPointF point, QPointF centre, double degrees)
{
    // Works in polar form: the distance to the centre stays and the angle grows. With y pointing
    // down, (10, 0) turned by 90 about the origin lands on (0, 10), up to rounding.
    const double radians = degrees * M_PI / 180.0;
    const double dx = point.x() - centre.x();
    const double dy = point.y() - centre.y();
    const double r = std::sqrt(dx * dx + dy * dy);
    const double theta = std::atan2(dy, dx);
    return {centre.x() + r * std::cos(theta + radians), centre.y() + r * std::sin(theta + radians)};
}

bool containsHalfOpen(const QRectF &rect, QPointF point)
{
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top()
           && point.y() < rect.bottom();
}

QRectF rotatedBounds(const QRectF &box, double degrees)
{
    // Skipping the sines and cosines keeps an unturned box free of rounding.
    if (degrees == 0)
        return box;
    // A 40 x 20 box at the origin turned by 90 turns about (20, 10) and spans (10, -10) to (30,
    // 30).
    const QPointF centre = box.center();
    const QPointF corners[] = {
        rotate(box.topLeft(), centre, degrees),
        rotate(box.topRight(), centre, degrees),
        rotate(box.bottomLeft(), centre, degrees),
        rotate(box.bottomRight(), centre, degrees),
    };
    // Starting from a corner, not from zero, keeps the origin out of the bounds.
    double left = corners[0].x(), right = left, top = corners[0].y(), bottom = top;
    for (const QPointF &corner : corners) {
        left = std::min(left, corner.x());
        right = std::max(right, corner.x());
        top = std::min(top, corner.y());
        bottom = std::max(bottom, corner.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

bool inCornerZone(const QRectF &box, QPointF point, double tolerance)
{
    const auto zone = [tolerance](QPointF corner) {
        return QRectF(corner.x() - tolerance, corner.y() - tolerance, 2 * tolerance, 2 * tolerance);
    };
    return containsHalfOpen(zone(box.topLeft()), point) || containsHalfOpen(zone(box.topRight()), point)
           || containsHalfOpen(zone(box.bottomRight()), point);
}

} // namespace CanvasGeometry
