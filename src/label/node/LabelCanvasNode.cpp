#include "LabelCanvasNode.h"

#include "NodeKey.h"
#include "state/LabelCanvasController.h"
#include "view/LabelInherited.h"

namespace {
QString &processDefaultVersion()
{
    static QString version = QStringLiteral("003");
    return version;
}
} // namespace

LabelCanvasNode::LabelCanvasNode(NodeCode code, const Options &options)
    : InfiniteCanvasNode(withKey(options.canvas, options.refkey))
    , _code(code)
    , _color(options.color)
    , _refkey(options.refkey)
{
}

InfiniteCanvasNode::Options LabelCanvasNode::withKey(InfiniteCanvasNode::Options options,
                                                     const std::optional<QString> &refkey)
{
    // Clock keys come from NodeKey, so nodes made in the same microsecond (a whole document read at
    // once) still get distinct keys.
    if (options.key.isEmpty())
        options.key = refkey ? *refkey : NodeKey::next();
    return options;
}

NodePaint LabelCanvasNode::brush() const
{
    return NodePaint{.color = QColor::fromRgba(_color)};
}

QFuture<void> LabelCanvasNode::build(const LabelInherited &host)
{
    _controller = host.controller();
    return init();
}

QFuture<void> LabelCanvasNode::init()
{
    return QtFuture::makeReadyFuture();
}

CanvasNodePtr LabelCanvasNode::copy(const LabelCanvasController &, const QString &) const
{
    throw UnimplementedError("copy() 方法未重写实现");
}

QPointF LabelCanvasNode::defCopyOffset(const LabelCanvasController &controller) const
{
    const QPointF here = offset();
    for (const CanvasNodePtr &node : controller.nodes()) {
        // Exactly equal: QPointF's own comparison is fuzzy, and a node a hair away is not in the way.
        const QPointF there = node->offset();
        if (there.x() == here.x() && there.y() == here.y()) {
            const double shift = 10 + 10 * controller.pasteCount();
            return here + QPointF(shift, shift);
        }
    }
    return here;
}

QString LabelCanvasNode::jsonVersion() const
{
    if (const LabelCanvasController *label = controller())
        return label->documentVersion();
    return defaultJsonVersion();
}

Json LabelCanvasNode::basicJson() const
{
    using jsontext::appendNew;
    Json json = InfiniteCanvasNode::basicJson();
    appendNew(json, "code", jsontext::fromQString(storedName(code())));
    appendNew(json, "color", static_cast<std::uint32_t>(_color));
    appendNew(json, "refkey", _refkey ? jsontext::fromQString(*_refkey) : Json());
    const std::optional<QString> serialText = serial();
    appendNew(json, "serial", serialText ? jsontext::fromQString(*serialText) : Json());
    json["version"] = jsontext::fromQString(jsonVersion());
    return json;
}

void LabelCanvasNode::dispose()
{
    _controller = nullptr;
    InfiniteCanvasNode::dispose();
}

QString LabelCanvasNode::defaultJsonVersion()
{
    return processDefaultVersion();
}

void LabelCanvasNode::setDefaultJsonVersion(const QString &version)
{
    // Every label controller sets it, also those that render pages on a worker thread: the version
    // the process holds already is not written again, so that those only read it.
    if (processDefaultVersion() != version)
        processDefaultVersion() = version;
}
