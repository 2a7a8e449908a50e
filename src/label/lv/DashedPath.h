#pragma once
// Dashing a path with an LvDottedLineStyle. Each contour is measured; every whole pattern period
// along it gets its dash and dots, and what is left after the last whole period is drawn as one
// solid piece, so a contour shorter than one period is drawn solid. A pattern the rule cannot divide
// by (see LvDottedLineStyle::isDrawable) leaves the contour solid.

#include "LvDottedLineStyle.h"

#include <QList>
#include <QPainterPath>
#include <QPolygonF>

class QPainter;

namespace DashedPath {

// The pieces to stroke, each an open polyline, contour by contour.
QList<QPolygonF> pieces(const QPainterPath &path, const LvDottedLineStyle &style);

// Strokes every piece with the painter's current pen.
void draw(QPainter &painter, const QPainterPath &path, const LvDottedLineStyle &style);

} // namespace DashedPath
