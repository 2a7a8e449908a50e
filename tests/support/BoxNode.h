#pragma once
// A plain rectangle node for canvas tests: natural size 40 x 20, record code "box", and a factory
// that rebuilds it from its record, as the editor's node factory does for real node kinds.

#include "InfiniteCanvasNode.h"

class BoxNode : public InfiniteCanvasNode
{
public:
    explicit BoxNode(const Options &options);

    // A box at (x, y) with an explicit size.
    static std::shared_ptr<BoxNode> make(const QString &key, QRectF box, double angle = 0);
    static CanvasNodePtr fromJson(const Json &record);

    QSizeF bundleSize() const override { return {40, 20}; }
    Json toJson() const override;
    void paint(QPainter &painter) const override;
};
