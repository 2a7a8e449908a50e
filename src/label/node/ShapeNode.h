#pragma once
// A rectangle, square, circle, oval or triangle, outlined or filled, with a solid or dotted
// outline. Stored under the code "path".

#include "PathNode.h"

class ShapeNode : public PathNode
{
    Q_OBJECT

public:
    struct Options
    {
        LabelCanvasNode::Options node = {};
        LvShapeNodeType type = LvShapeNodeType::Rectangle;
        bool fill = false;
        double rounded = 0;
        std::optional<QSizeF> maxSize = {};
        LvLineType lineType = LvLineType::SolidLine;
        LvDottedLineStyles styles = {};
        double thickness = 1;
    };

    explicit ShapeNode(const Options &options);

    // The construction arguments a shape record holds; throws LabelJsonError on a wrongly typed value.
    static Options readOptions(const Json &record);
    static std::shared_ptr<ShapeNode> fromJson(const Json &record);

    LvShapeNodeType type() const { return _type; }
    void setType(LvShapeNodeType type) { _type = type; }
    bool fill() const { return _fill; }
    void setFill(bool fill) { _fill = fill; }
    double rounded() const { return _rounded; }
    void setRounded(double rounded) { _rounded = rounded; }
    const std::optional<QSizeF> &maxSize() const { return _maxSize; }
    LvLineType lineType() const { return _lineType; }
    void setLineType(LvLineType type) { _lineType = type; }
    const LvDottedLineStyles &styles() const { return _styles; }
    void setStyles(const LvDottedLineStyles &styles) { _styles = styles; }

    // The explicit size, else 200 x 200, each axis capped by maxSize.
    QSizeF bundleSize() const override;
    // The label's size when the node reaches a label, else unbounded.
    QSizeF maxBundleSize() const override;
    NodePaint brush() const override;
    QFuture<void> init() override;
    Json toJson() const override;
    void paint(QPainter &painter) const override;

    // The outline of `type` in `rect`: rectangles and squares shrunk by half the thickness so their
    // stroke stays inside the box; ovals and triangles on the box itself.
    QPainterPath outline(const QRectF &rect) const;

private:
    LvShapeNodeType _type;
    bool _fill;
    double _rounded;
    std::optional<QSizeF> _maxSize;
    LvLineType _lineType;
    LvDottedLineStyles _styles;
};
