#include "InfiniteCanvasNode.h"

#include "DadodozUtils.h"
#include "ImageBound.h"

#include <algorithm>

QString clipBehaviorName(ClipBehavior clip)
{
    switch (clip) {
    case ClipBehavior::None:
        return QStringLiteral("none");
    case ClipBehavior::HardEdge:
        return QStringLiteral("hardEdge");
    case ClipBehavior::AntiAlias:
        return QStringLiteral("antiAlias");
    case ClipBehavior::AntiAliasWithSaveLayer:
        return QStringLiteral("antiAliasWithSaveLayer");
    }
    return QStringLiteral("none");
}

namespace {

// Every place and size a node takes, however it is made (read, pasted, laid out, dragged), stays
// where the saved label can be read back: the readers refuse a number past ImageBound::maxStoredReal.
QPointF storable(QPointF offset)
{
    return {ImageBound::withinStoredReal(offset.x()), ImageBound::withinStoredReal(offset.y())};
}

std::optional<QSizeF> storable(std::optional<QSizeF> size)
{
    if (!size)
        return size;
    return QSizeF(ImageBound::withinStoredReal(size->width()), ImageBound::withinStoredReal(size->height()));
}

// Qt's own comparisons of points and sizes are fuzzy: a move by a hair is a move all the same.
bool same(QPointF a, QPointF b)
{
    return a.x() == b.x() && a.y() == b.y();
}

bool same(const std::optional<QSizeF> &a, const std::optional<QSizeF> &b)
{
    if (!a || !b)
        return !a && !b;
    return a->width() == b->width() && a->height() == b->height();
}

} // namespace

InfiniteCanvasNode::InfiniteCanvasNode(const Options &options)
    : _key(options.key)
    , _size(storable(options.size))
    , _label(options.label)
    , _quarterTurns(options.quarterTurns)
    , _allowResize(options.allowResize)
    , _allowMove(options.allowMove)
    , _clipBehavior(options.clipBehavior)
    , _lock(options.lock)
    , _angle(options.angle)
    , _offset(storable(options.offset))
{
}

InfiniteCanvasNode::~InfiniteCanvasNode() = default;

void InfiniteCanvasNode::setSize(std::optional<QSizeF> size)
{
    size = storable(size);
    if (same(_size, size))
        return;
    _size = size;
    touch();
}

void InfiniteCanvasNode::setOffset(QPointF offset)
{
    offset = storable(offset);
    if (_lock || same(_offset, offset))
        return;
    _offset = offset;
    touch();
}

QSizeF InfiniteCanvasNode::minBundleSize() const
{
    return {10, 10};
}

QSizeF InfiniteCanvasNode::maxBundleSize() const
{
    // The largest size the saved label can be read back with.
    return {ImageBound::maxStoredReal, ImageBound::maxStoredReal};
}

QSizeF InfiniteCanvasNode::realSize() const
{
    return _size ? *_size : bundleSize();
}

void InfiniteCanvasNode::update(const Update &update)
{
    if (update.offset && _allowMove && !_lock)
        setOffset(*update.offset);
    if (update.size && _allowResize)
        setSize(clampSize(*update.size, ratioBox()));
    if (update.lock)
        assign(_lock, *update.lock);
    if (update.angle)
        assign(_angle, *update.angle);
}

QSizeF InfiniteCanvasNode::clampSize(QSizeF size, bool keepRatio) const
{
    const QSizeF min = minBundleSize();
    const QSizeF max = maxBundleSize();
    const QSizeF current = realSize();
    const double ratio = current.width() / current.height();

    if (size.width() < min.width() || size.width() > max.width()) {
        const double w = std::clamp(size.width(), min.width(), max.width());
        size = QSizeF(w, keepRatio ? w / ratio : size.height());
    }
    if (size.height() < min.height() || size.height() > max.height()) {
        const double h = std::clamp(size.height(), min.height(), max.height());
        return keepRatio ? QSizeF(h * ratio, h) : QSizeF(size.width(), h);
    }
    return size;
}

Json InfiniteCanvasNode::basicJson() const
{
    using jsontext::appendNew;
    const QSizeF size = realSize();
    Json json = Json::object();
    // A kind's record adds its keys to these, some forty in all: room for them at once, where
    // growing key by key would copy every key written so far each time the list doubles.
    json.get_ref<Json::object_t &>().reserve(48);
    appendNew(json, "size", jsontext::pairOf("width", size.width(), "height", size.height()));
    appendNew(json, "offset", jsontext::pairOf("x", _offset.x(), "y", _offset.y()));
    appendNew(json, "quarter_turns", _quarterTurns ? Json(*_quarterTurns) : Json());
    appendNew(json, "label", _label ? jsontext::fromQString(*_label) : Json());
    appendNew(json, "allow_resize", _allowResize);
    appendNew(json, "allow_move", _allowMove);
    appendNew(json, "clip_behavior", jsontext::fromQString(clipBehaviorName(_clipBehavior)));
    appendNew(json, "ratio_box", ratioBox());
    appendNew(json, "value", _value);
    appendNew(json, "lock", _lock);
    appendNew(json, "id", jsontext::fromQString(_key));
    appendNew(json, "angle", _angle);
    appendNew(json, "version", "002");
    appendNew(json, "device", "windows");
    return json;
}

bool InfiniteCanvasNode::isEqualJson(const Json *stored, const QStringList &ignoreKeys) const
{
    if (!stored)
        return false;
    QStringList ignore = ignoreKeys;
    ignore << QStringLiteral("version") << QStringLiteral("device");
    return DadodozUtils::isMapEqual(*stored, toJson(), ignore);
}

void InfiniteCanvasNode::dispose()
{
    disconnect(this, nullptr, nullptr, nullptr);
}

void InfiniteCanvasNode::setValue(Json value)
{
    _value = std::move(value);
    touch();
    emit valueChanged();
}
