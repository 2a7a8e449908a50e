#pragma once
// The canvas's overlays, painted in canvas coordinates with every screen-sized measure divided by
// the zoom: the dot grid behind the label, the two rulers along the visible area's left and top
// edges, counting in the controller's length unit, and the marquee.

#include "LengthUnit.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

class InfiniteCanvasController;
class QPainter;

namespace CanvasOverlays {

inline const QColor groundColor = QColor::fromRgba(0xFFEDEEF1);
inline const QColor dotColor = QColor::fromRgba(0xFFCDCDCF);
inline const QColor rulerInkColor = QColor::fromRgba(0xFF666666);
inline const QColor rulerHighlightColor = QColor::fromRgba(0xFFD1DFFF);
constexpr double rulerThickness = 28;  // screen pixels
constexpr double dotSpacing = 30;      // canvas units: one centimetre
constexpr double dotRadius = 1.1;      // screen pixels

// Fills `visible` with the ground colour, then, above zoom 0.5, a dot every centimetre.
void paintDotGrid(QPainter &painter, const InfiniteCanvasController &controller, const QRectF &visible);

enum class RulerAxis { Vertical, Horizontal };
// Canvas units between two ticks: a millimetre, or a tenth of an inch. Every tenth tick, from the
// label's origin, is a major tick and carries a number.
double rulerTick(double unitScale, LengthUnit unit);
// The number of major tick `index`: millimetres (0, 10, 20 ...) or whole inches (0, 1, 2 ...).
QString rulerNumber(int index, LengthUnit unit);
// Minor ticks appear once ten ticks are wider than 50 screen pixels, numbers once they are wider
// than 25.
bool showsMinorTicks(double zoom, double tick);
bool showsNumbers(double zoom, double tick);
void paintRuler(QPainter &painter, const InfiniteCanvasController &controller, RulerAxis axis, const QRectF &visible);

// The rectangle spanned by two canvas points, filled with the primary colour at 20 % opacity.
void paintMarquee(QPainter &painter, QPointF start, QPointF end, const QColor &primary);

} // namespace CanvasOverlays
