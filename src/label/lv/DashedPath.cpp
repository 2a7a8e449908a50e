#include "DashedPath.h"

#include <QLineF>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Curves are flattened at this many times the canvas resolution, so measured lengths of ovals stay
// within a small fraction of a unit of the true arc length.
constexpr double flattenScale = 16;
// A pattern so fine that one contour would need more pieces than this is drawn solid: it could not
// be told from a solid line and would stall the painting.
constexpr double maxPiecesPerContour = 100000;

// One flattened contour with the distance from its start to each vertex.
class MeasuredContour
{
public:
    explicit MeasuredContour(QPolygonF points) : _points(std::move(points))
    {
        _distances.reserve(_points.size());
        double total = 0;
        for (qsizetype i = 0; i < _points.size(); ++i) {
            if (i > 0)
                total += QLineF(_points[i - 1], _points[i]).length();
            _distances.push_back(total);
        }
    }

    double length() const { return _distances.empty() ? 0 : _distances.back(); }

    // The part of the contour from distance `from` to distance `to`.
    QPolygonF extract(double from, double to) const
    {
        QPolygonF piece;
        if (_points.size() < 2 || to <= from)
            return piece;
        piece << pointAt(from);
        for (qsizetype i = 0; i < _points.size(); ++i) {
            if (_distances[i] > from && _distances[i] < to)
                piece << _points[i];
        }
        piece << pointAt(to);
        return piece;
    }

private:
    QPointF pointAt(double distance) const
    {
        for (qsizetype i = 1; i < _points.size(); ++i) {
            if (_distances[i] >= distance) {
                const double segment = _distances[i] - _distances[i - 1];
                const double t = segment > 0 ? (distance - _distances[i - 1]) / segment : 0;
                return _points[i - 1] + (_points[i] - _points[i - 1]) * t;
            }
        }
        return _points.last();
    }

    QPolygonF _points;
    std::vector<double> _distances;
};

QList<QPolygonF> flattenedContours(const QPainterPath &path)
{
    const QList<QPolygonF> scaled = path.toSubpathPolygons(QTransform::fromScale(flattenScale, flattenScale));
    const QTransform back = QTransform::fromScale(1 / flattenScale, 1 / flattenScale);
    QList<QPolygonF> contours;
    contours.reserve(scaled.size());
    for (const QPolygonF &polygon : scaled)
        contours.append(back.map(polygon));
    return contours;
}

void dashContour(const MeasuredContour &contour, const LvDottedLineStyle &style, QList<QPolygonF> &out)
{
    const double length = contour.length();
    if (length <= 0)
        return;
    const double period = style.period();
    const bool drawsDots = style.pointWidth > 0;
    // At least one per period: a pattern of gaps alone still walks every period.
    const double dotsPerPeriod = drawsDots ? static_cast<double>(style.pointCount) : 0.0;
    const double piecesPerPeriod = std::max((style.step > 0 ? 1.0 : 0.0) + dotsPerPeriod, 1.0);
    if (!style.isDrawable() || length / period * piecesPerPeriod > maxPiecesPerContour) {
        out.append(contour.extract(0, length));
        return;
    }
    const auto wholePeriods = static_cast<long long>(std::floor(length / period));
    for (long long i = 0; i < wholePeriods; ++i) {
        const double start = static_cast<double>(i) * period;
        if (style.step > 0)
            out.append(contour.extract(start, start + style.step));
        for (int j = 1; drawsDots && j <= style.pointCount; ++j) {
            const double dot = start + style.step + j * style.span + (j - 1) * style.pointWidth;
            out.append(contour.extract(dot, dot + style.pointWidth));
        }
    }
    const double rest = static_cast<double>(wholePeriods) * period;
    if (rest < length)
        out.append(contour.extract(rest, length));
}

} // namespace

namespace DashedPath {

QList<QPolygonF> pieces(const QPainterPath &path, const LvDottedLineStyle &style)
{
    QList<QPolygonF> result;
    const QList<QPolygonF> contours = flattenedContours(path);
    for (const QPolygonF &contour : contours)
        dashContour(MeasuredContour(contour), style, result);
    return result;
}

void draw(QPainter &painter, const QPainterPath &path, const LvDottedLineStyle &style)
{
    const QList<QPolygonF> all = pieces(path, style);
    for (const QPolygonF &piece : all)
        painter.drawPolyline(piece);
}

} // namespace DashedPath
