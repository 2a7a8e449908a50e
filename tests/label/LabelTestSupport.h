#pragma once
// Fixtures of the label tests: a tick timer the test fires by hand, a copyable label node, and
// controllers built from a few settings.

#include "node/LabelCanvasNode.h"
#include "state/LabelCanvasController.h"

#include <functional>
#include <memory>

// Shared between a ManualTickTimer and the test, so the test can still look after the controller
// has dropped its timer.
struct TickSource
{
    std::function<void()> callback;
    bool running = false;

    void fire() const
    {
        if (callback)
            callback();
    }
};

class ManualTickTimer : public TickTimer
{
public:
    explicit ManualTickTimer(std::shared_ptr<TickSource> source) : _source(std::move(source)) {}
    ~ManualTickTimer() override { stop(); }
    void start(std::chrono::milliseconds, std::function<void()> onTimeout) override
    {
        _source->callback = std::move(onTimeout);
        _source->running = true;
    }
    void stop() override
    {
        _source->callback = nullptr;
        _source->running = false;
    }

private:
    std::shared_ptr<TickSource> _source;
};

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
