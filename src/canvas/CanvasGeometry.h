#pragma once
// Geometry of node boxes in canvas units: rotation about a centre and the half-open rectangles the
// hit test works with (left and top edges inside, right and bottom edges outside).

#include <QPointF>
#include <QRectF>

namespace CanvasGeometry {

// Turns `point` about `centre` by `degrees` (positive is clockwise on the screen, y pointing down).
QPointF rotate(QPointF point, QPointF centre, double degrees);

// Left and top edges inclusive, right and bottom exclusive.
bool containsHalfOpen(const QRectF &rect, QPointF point);

// The smallest upright rectangle around `box` turned by `degrees` about its centre; `box` itself
// when the angle is exactly 0.
QRectF rotatedBounds(const QRectF &box, double degrees);

// Whether `point` (already turned into the box's upright frame) lies in one of the square zones of
// side 2 x tolerance centred on the top-left, top-right and bottom-right corners. The bottom-left
// corner has no zone.
bool inCornerZone(const QRectF &box, QPointF point, double tolerance);

} // namespace CanvasGeometry
