/*
 * Builds the nodes and controllers that the label tests share. A node copy takes its position from
 * the controller, so pasted copies move aside as real ones would.
 */
#include "LabelTestSupport.h"

std::shared_ptr<CopyableNode> CopyableNode::at(const QString &key, QRectF box, double angle)
{
    Options options;
    options.canvas.key = key;
    options.canvas.size = box.size();
    options.canvas.offset = box.topLeft();
    options.canvas.angle = angle;
    return std::make_shared<CopyableNode>(options);
}

// Size, label, angle and colour are carried over; options not set here keep their defaults.
CanvasNodePtr CopyableNode::copy(const LabelCanvasController &controller, const QString &key) const
{
    Options options;
    options.canvas.key = key;
    options.canvas.size = size();
    options.canvas.label = label();
    options.canvas.angle = angle();
    options.canvas.offset = defCopyOffset(controller);
    options.color = color();
    return std::make_shared<CopyableNode>(options);
}

std::unique_ptr<LabelCanvasController> makeController(NodeClipboard clipboard, std::shared_ptr<TickSource> ticks,
                                                      QSizeF sizeMm)
{
    LabelControllerSettings settings;
    settings.clipboard = std::move(clipboard);
    settings.sizeMm = sizeMm;
    settings.locale = QLocale(QStringLiteral("zh_CN"));
    // A caller that passes a tick source keeps a share in it and can fire ticks; otherwise the
    // timer gets a fresh one.
    std::unique_ptr<TickTimer> timer;
    if (ticks)
        timer = std::make_unique<ManualTickTimer>(std::move(ticks));
    else
        timer = std::make_unique<ManualTickTimer>(std::make_shared<TickSource>());
    return std::make_unique<LabelCanvasController>(settings, std::move(timer));
}
