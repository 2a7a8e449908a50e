/*
 * Turns the keys of a stored element into node settings, and a live node's settings into those of
 * its pasted copy. The required readers take an optional result from LabelJsonUtil and let present
 * turn a missing value into an error. Sizes go through checkedPositive, so nodeOptions hands on a
 * size only when both sides are finite and above zero. hasNonFiniteSize lets a caller find and
 * replace an unusable size before that check throws.
 */
#include "CvNodeJson.h"

#include <cmath>
#include <string>

namespace CvNodeJson {

namespace {

template <typename T>
T present(std::optional<T> value, const char *key, const char *expected)
{
    if (!value)
        throw LabelJsonError(std::string("\"") + key + "\": expected " + expected + ", found nothing");
    return *std::move(value);
}

bool isUsable(QSizeF size)
{
    // Infinity passes the test against zero, so isfinite has to refuse it; NaN fails both.
    const auto positive = [](double side) { return std::isfinite(side) && side > 0; };
    return positive(size.width()) && positive(size.height());
}

QSizeF checkedPositive(QSizeF size, const char *key)
{
    if (!isUsable(size)) {
        throw LabelJsonError(std::string("\"") + key + "\": width and height must be above zero, found "
                             + jsontext::formatDouble(size.width()) + " x " + jsontext::formatDouble(size.height()));
    }
    return size;
}

} // namespace

bool requiredBool(const Json &record, const char *key)
{
    return present(LabelJsonUtil::readBool(record, key), key, "bool");
}

QString requiredString(const Json &record, const char *key)
{
    return present(LabelJsonUtil::readString(record, key), key, "String");
}

double requiredDouble(const Json &record, const char *key)
{
    return present(LabelJsonUtil::readDouble(record, key), key, "double");
}

std::int64_t requiredInteger(const Json &record, const char *key)
{
    return present(LabelJsonUtil::readInteger(record, key), key, "int");
}

QSizeF positiveSize(const Json &record, const char *key)
{
    return checkedPositive(LabelJsonUtil::readSize(record, key), key);
}

std::optional<QSizeF> optionalPositiveSize(const Json &record, const char *key)
{
    // Only a missing object means no size. One that is there is checked in full, so a bad cap
    // throws instead of being dropped.
    if (!LabelJsonUtil::readObject(record, key))
        return std::nullopt;
    return positiveSize(record, key);
}

bool hasNonFiniteSize(const Json &record, const char *key)
{
    // A missing size is not reported as non-finite: the caller goes on to positiveSize, which
    // deals with it.
    if (!LabelJsonUtil::readObject(record, key))
        return false;
    const QSizeF size = LabelJsonUtil::readSize(record, key);
    return !std::isfinite(size.width()) || !std::isfinite(size.height());
}

LabelCanvasNode::Options nodeOptions(const Json &record, Permissions permissions)
{
    LabelJsonUtil::requireObject(record, "element");
    // With DefaultTrue a missing permission allows the action, but a stored false still counts.
    const auto permission = [&](const char *key) {
        return permissions == Permissions::Required ? requiredBool(record, key)
                                                    : LabelJsonUtil::readBool(record, key).value_or(true);
    };
    LabelCanvasNode::Options options;
    InfiniteCanvasNode::Options &canvas = options.canvas;
    canvas.key = LabelJsonUtil::readKey(record).value_or(QString());
    canvas.allowResize = permission("allow_resize");
    canvas.allowMove = permission("allow_move");
    canvas.clipBehavior = LabelJsonUtil::readClip(record);
    canvas.offset = LabelJsonUtil::readOffset(record);
    options.color = LabelJsonUtil::readColor(record);
    canvas.size = positiveSize(record);
    canvas.quarterTurns = LabelJsonUtil::readQuarterTurns(record);
    canvas.lock = LabelJsonUtil::readLock(record);
    canvas.angle = LabelJsonUtil::readAngle(record);
    // The label stays unset when absent, so a copy can tell that it needs the fallback name.
    canvas.label = LabelJsonUtil::readString(record, "label");
    return options;
}

LabelCanvasNode::Options copiedNodeOptions(const LabelCanvasNode &node, const LabelCanvasController &controller,
                                           const QString &key, const QString &label)
{
    // No reference key is named here, so the copy gets the default of Options. The offset comes
    // from defCopyOffset, not from the node's own offset.
    return {.canvas = {.key = key,
                       .size = node.size(),
                       .label = label,
                       .quarterTurns = node.quarterTurns(),
                       .allowResize = node.allowResize(),
                       .allowMove = node.allowMove(),
                       .clipBehavior = node.clipBehavior(),
                       .lock = node.lock(),
                       .angle = node.angle(),
                       .offset = node.defCopyOffset(controller)},
            .color = node.color()};
}

} // namespace CvNodeJson
