/*
 * Reads the common keys of a label node record into Options. The require functions pass an
 * optional read through required, which throws when nothing was found; readOptions uses them for
 * the permissions on demand and stops at the first key that throws.
 */
#include "CvNodeRecord.h"

#include "LabelJsonUtil.h"

#include <string>

namespace {

template <typename T>
T required(const std::optional<T> &value, const char *key, const char *expected)
{
    if (!value)
        throw LabelJsonError(std::string("\"") + key + "\": expected " + expected + ", found Null");
    return *value;
}

} // namespace

namespace CvNodeRecord {

bool requireBool(const Json &record, const char *key)
{
    return required(LabelJsonUtil::readBool(record, key), key, "bool");
}

QString requireString(const Json &record, const char *key)
{
    return required(LabelJsonUtil::readString(record, key), key, "String");
}

std::int64_t requireInteger(const Json &record, const char *key)
{
    return required(LabelJsonUtil::readInteger(record, key), key, "int");
}

LabelCanvasNode::Options readOptions(const Json &record, Permissions permissions)
{
    // Required turns a missing permission into an error, while DefaultTrue reads it as true; a
    // stored false is kept in both modes.
    const auto permission = [&](const char *key) {
        if (permissions == Permissions::Required)
            return requireBool(record, key);
        return LabelJsonUtil::readBool(record, key).value_or(true);
    };
    LabelCanvasNode::Options options;
    InfiniteCanvasNode::Options &canvas = options.canvas;
    // An absent label stays unset, which copyLabel needs to choose its fallback.
    canvas.label = LabelJsonUtil::readString(record, "label");
    // An empty key makes the node constructor draw a new one.
    canvas.key = LabelJsonUtil::readKey(record).value_or(QString());
    canvas.allowResize = permission("allow_resize");
    canvas.allowMove = permission("allow_move");
    canvas.clipBehavior = LabelJsonUtil::readClip(record);
    canvas.offset = LabelJsonUtil::readOffset(record);
    options.color = LabelJsonUtil::readColor(record);
    // The size is taken as readSize gives it. The test for sides above zero that
    // CvNodeJson::nodeOptions makes is not part of this reader.
    canvas.size = LabelJsonUtil::readSize(record);
    canvas.quarterTurns = LabelJsonUtil::readQuarterTurns(record);
    canvas.lock = LabelJsonUtil::readLock(record);
    canvas.angle = LabelJsonUtil::readAngle(record);
    return options;
}

} // namespace CvNodeRecord
