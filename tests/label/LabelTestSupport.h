#pragma once
// Fixtures of the label tests: a copyable label node, and controllers built from a few settings
// with a tick timer the test fires by hand.

#include "ManualTickTimer.h"
#include "node/LabelCanvasNode.h"
#include "state/LabelCanvasController.h"

#include <functional>
#include <memory>

// A plain label node (natural size 40 x 20) whose copy keeps its settings, as the editor's node
// kinds do.
class CopyableNode : public LabelCanvasNode
{
public:
    explicit CopyableNode(const Options &options) : LabelCanvasNode(NodeCode::Text, options) {}

    static std::shared_ptr<CopyableNode> at(const QString &key, QRectF box, double angle = 0);

    QSizeF bundleSize() const override { return {40, 20}; }
    Json toJson() const override { return basicJson(); }
    void paint(QPainter &) const override {}
    CanvasNodePtr copy(const LabelCanvasController &controller, const QString &key) const override;
};

std::unique_ptr<LabelCanvasController> makeController(NodeClipboard clipboard = nullptr,
                                                      std::shared_ptr<TickSource> ticks = nullptr,
                                                      QSizeF sizeMm = QSizeF(100, 50));
