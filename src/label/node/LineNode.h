#pragma once
// A horizontal or vertical line through the middle of its box, solid or in one of four dotted
// patterns. Stored under the code "line", whatever code it is constructed with.

#include "PathNode.h"

class LineNode : public PathNode
{
    Q_OBJECT

public:
    struct Options
    {
        // The size is built from width and height; the node's own size field is not used.
        LabelCanvasNode::Options node = {};
        double width = 100;
        double height = 1;
        LvLineType type = LvLineType::SolidLine;
        LvLineOrientation orientation = LvLineOrientation::Horizontal;
        std::optional<QSizeF> maxSize = {};
        LvDottedLineStyles styles = {};
        double thickness = 1;
    };

    explicit LineNode(const Options &options);

    // The construction arguments a line record holds; the stored "size" is the explicit size.
    static Options readOptions(const Json &record);
    static std::shared_ptr<LineNode> fromJson(const Json &record);

    NodeCode code() const override { return NodeCode::Line; }
    double width() const { return _width; }
    double height() const { return _height; }
    LvLineType type() const { return _type; }
    void setType(LvLineType type) { _type = type; }
    LvLineOrientation orientation() const { return _orientation; }
    void setOrientation(LvLineOrientation orientation) { _orientation = orientation; }
    const std::optional<QSizeF> &maxSize() const { return _maxSize; }
    const LvDottedLineStyles &styles() const { return _styles; }
    void setStyles(const LvDottedLineStyles &styles) { _styles = styles; }

    // The explicit size capped on one axis by maxSize, the cross axis at least `thickness`.
    QSizeF bundleSize() const override;
    // Offsets obey allowMove and the lock; sizes keep the cross axis at least `thickness` and are
    // taken whatever allowResize and the size limits say.
    void update(const Update &update) override;
    QFuture<void> init() override;
    Json toJson() const override;
    void paint(QPainter &painter) const override;

private:
    double _width;
    double _height;
    LvLineType _type;
    LvLineOrientation _orientation;
    std::optional<QSizeF> _maxSize;
    LvDottedLineStyles _styles;
};
