/*
 * Holds the dash pattern picked at build time and applies it when an outline is drawn.
 */
#include "PathNode.h"

#include "lv/DashedPath.h"

#include <QPainter>

PathNode::PathNode(NodeCode code, const Options &options, double thickness)
    : LabelCanvasNode(code, options), _thickness(thickness)
{
}

NodePaint PathNode::brush() const
{
    return NodePaint::stroked(QColor::fromRgba(color()), _thickness);
}

void PathNode::choosePattern(LvLineType type, const LvDottedLineStyles &styles)
{
    if (std::optional<LvDottedLineStyle> pattern = styles.patternFor(type, _thickness))
        _currentPattern = pattern;
}

void PathNode::drawPath(QPainter &canvas, const NodePaint &brush, const QPainterPath &path, bool solid) const
{
    _path = path;
    brush.applyTo(canvas);
    // A dotted outline drawn before any pattern was chosen comes out solid, because there is
    // nothing to dash it with.
    if (solid || !_currentPattern) {
        canvas.drawPath(path);
        return;
    }
    DashedPath::draw(canvas, path, *_currentPattern);
}
