#pragma once
// The editor's rectangle, square, circle, oval or triangle: the engine's shape node read by the
// editor's rules and copied for paste.

#include "node/ShapeNode.h"

class CvShapeNode : public ShapeNode
{
    Q_OBJECT

public:
    explicit CvShapeNode(const ShapeNode::Options &options) : ShapeNode(options) {}

    static std::shared_ptr<CvShapeNode> fromJson(const Json &record);
    // The name a shape of `type` goes by until the user names it (Shape-Rectangle, Shape-Round,
    // Shape-Triangle in English).
    static QString defLabel(LvShapeNodeType type);

    CanvasNodePtr copy(const LabelCanvasController &controller, const QString &key) const override;
};
