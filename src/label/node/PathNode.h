#pragma once
// Base of the node kinds that draw geometry (shapes and lines): a stroke thickness, the outline
// built at the last paint, and the pattern their dotted line type currently uses.

#include "LabelCanvasNode.h"
#include "lv/LvDottedLineStyle.h"

#include <QPainterPath>

class PathNode : public LabelCanvasNode
{
    Q_OBJECT

public:
    PathNode(NodeCode code, const Options &options, double thickness);

    double thickness() const { return _thickness; }
    void setThickness(double thickness) { _thickness = thickness; }
    const QPainterPath &path() const { return _path; }
    // The pattern the last build chose; nothing until a dotted line type has been built.
    const std::optional<LvDottedLineStyle> &currentPattern() const { return _currentPattern; }

    // A stroke in the node's colour, `thickness` wide.
    NodePaint brush() const override;

protected:
    // Follows the line type; a solid line type keeps the pattern chosen before.
    void choosePattern(LvLineType type, const LvDottedLineStyles &styles);
    // Stores `path` as the node's outline and draws it with `brush`: solid, or dashed with the
    // current pattern.
    void drawPath(QPainter &canvas, const NodePaint &brush, const QPainterPath &path, bool solid) const;

private:
    double _thickness;
    mutable QPainterPath _path;
    std::optional<LvDottedLineStyle> _currentPattern;
};
