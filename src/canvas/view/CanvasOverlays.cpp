/*
 * Paints the ground with its dots, the rulers and the marquee into a painter that already carries
 * the controller's transform. Sizes meant in screen pixels, such as the dot radius and the ruler
 * thickness, are therefore divided by the zoom, which must not be zero. InfiniteCanvas::render
 * calls the dot grid first, because its fill covers the whole visible area, and the rulers after
 * the nodes so that they lie on top.
 */
#include "CanvasOverlays.h"

#include "InfiniteCanvasController.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace CanvasOverlays {

// Rows and columns count from the canvas origin, not from the visible corner, so the dots move
// with the label when panning. With visible.left() at 100 the first column is 3, a dot at 90.
void paintDotGrid(QPainter &painter, const InfiniteCanvasController &controller, const QRectF &visible)
{
    // Filled before the zoom check: the widget sets WA_OpaquePaintEvent, so Qt erases nothing
    // behind it and the ground is needed at every zoom.
    painter.fillRect(visible, groundColor);
    const double zoom = controller.getScale();
    if (zoom <= 0.5)
        return; // dots would crowd at low zoom
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dotColor);
    const double radius = dotRadius / zoom;
    const int firstRow = static_cast<int>(std::trunc(visible.top() / dotSpacing));
    const int lastRow = static_cast<int>(std::trunc(visible.bottom() / dotSpacing));
    const int firstColumn = static_cast<int>(std::trunc(visible.left() / dotSpacing));
    const int lastColumn = static_cast<int>(std::trunc(visible.right() / dotSpacing));
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column)
            painter.drawEllipse(QPointF(column * dotSpacing, row * dotSpacing), radius, radius);
    }
    painter.restore();
}

// With a unitScale of 3 canvas units per millimetre, an inch tick is 3 * 25.4 / 10 = 7.62 units.
double rulerTick(double unitScale, LengthUnit unit)
{
    return unit == LengthUnit::inch ? unitScale * LengthUnits::millimetresPerInch / 10 : unitScale;
}

QString rulerNumber(int index, LengthUnit unit)
{
    // Exact only for multiples of ten, which is all paintRuler passes: tick 20 reads 2 in inches
    // and 20 in millimetres.
    return QString::number(unit == LengthUnit::inch ? index / 10 : index);
}

bool showsMinorTicks(double zoom, double tick)
{
    return 10 * tick * zoom > 50;
}

bool showsNumbers(double zoom, double tick)
{
    return 10 * tick * zoom > 25;
}

namespace {

int positiveModulo(int value, int divisor)
{
    const int remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

} // namespace

void paintRuler(QPainter &painter, const InfiniteCanvasController &controller, RulerAxis axis, const QRectF &visible)
{
    const bool vertical = axis == RulerAxis::Vertical;
    const double zoom = controller.getScale();
    const LengthUnit unit = controller.lengthUnit();
    const double tick = rulerTick(controller.unitScale(), unit);
    const double thickness = rulerThickness / zoom;
    const QSizeF label = controller.labelSize();
    // The ruler sits at the visible area's left (top) edge and runs along the label.
    const QPointF origin = vertical ? QPointF(visible.left(), 0) : QPointF(0, visible.top());
    const QSizeF painted = vertical ? QSizeF(thickness, label.height()) : QSizeF(label.width(), thickness);

    painter.save();
    // Shifts only across the ruler; positions along it stay in canvas coordinates, so tick i lies
    // at i * tick.
    painter.translate(origin);
    const double alongStart = vertical ? visible.top() : visible.left();
    const double alongEnd = vertical ? visible.bottom() : visible.right();
    // The ten spare ticks take in the major tick before the visible start, whose number can still
    // reach into view.
    const int first = static_cast<int>(std::trunc(alongStart / tick)) - 10;
    const int last = static_cast<int>(std::trunc(alongEnd / tick)) + 10;

    const auto span = [&](double from, double to) {
        return vertical ? QRectF(QPointF(0, from), QPointF(thickness, to)) : QRectF(QPointF(from, 0), QPointF(to, thickness));
    };
    painter.fillRect(span(alongStart, alongEnd), groundColor);

    if (const std::optional<QRectF> selection = controller.getMaxSelectionSize()) {
        const double grow = 2 / zoom;
        painter.fillRect(vertical ? span(selection->top() - grow, selection->bottom() + grow)
                                  : span(selection->left() - grow, selection->right() + grow),
                         rulerHighlightColor);
    } else {
        painter.fillRect(QRectF(QPointF(), painted), rulerHighlightColor);
    }

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(rulerInkColor, 1 / zoom));
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    const bool minor = showsMinorTicks(zoom, tick);
    const bool numbers = showsNumbers(zoom, tick);
    for (int i = first; i <= last; ++i) {
        const bool major = positiveModulo(i, 10) == 0;
        if (!major && !minor)
            continue;
        const double length = major ? thickness : 0.2 * thickness;
        const double p = i * tick;
        if (vertical)
            painter.drawLine(QPointF(thickness - length, p), QPointF(thickness, p));
        else
            painter.drawLine(QPointF(p, thickness - length), QPointF(p, thickness));
        if (!major || i >= last || !numbers)
            continue;
        // Text 12 screen pixels high: drawn at its screen size under a 1 / zoom scale.
        const QString text = rulerNumber(i, unit);
        painter.save();
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const double baseline = metrics.ascent() / zoom;
        if (vertical) {
            painter.rotate(90);
            // After the quarter turn x runs down the ruler and y towards its left edge, hence the
            // negative offset; it centres the digits in the 80 % that minor ticks leave free.
            painter.translate(p + 3, -baseline - (0.8 * thickness - baseline) / 2 + 0.5);
        } else {
            painter.translate(p + 2, (0.8 * thickness - baseline) / 2);
        }
        painter.scale(1 / zoom, 1 / zoom);
        painter.drawText(QPointF(0, metrics.ascent()), text);
        painter.restore();
    }

    // Painted last to cover the highlight, ticks and numbers that ran into the corner.
    painter.fillRect(span(alongStart, alongStart + thickness), groundColor); // where the rulers meet
    painter.restore();
}

void paintMarquee(QPainter &painter, QPointF start, QPointF end, const QColor &primary)
{
    QColor fill = primary;
    fill.setAlphaF(0.2f);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // normalized() swaps the edges of a drag that went up or left: (50, 40) to (10, 20) becomes 40
    // by 20 at (10, 20).
    painter.fillRect(QRectF(start, end).normalized(), fill);
    painter.restore();
}

} // namespace CanvasOverlays
