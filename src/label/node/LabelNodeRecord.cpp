/*
 * Maps the keys shared by all node records onto construction options, and applies the stored value
 * in a separate step because that needs a node that already exists.
 */
#include "LabelNodeRecord.h"

#include "LabelJsonUtil.h"

namespace LabelNodeRecord {

LabelCanvasNode::Options readOptions(const Json &record)
{
    LabelCanvasNode::Options options;
    InfiniteCanvasNode::Options &canvas = options.canvas;
    canvas.key = LabelJsonUtil::readKey(record).value_or(QString());
    canvas.size = LabelJsonUtil::readSize(record);
    canvas.offset = LabelJsonUtil::readOffset(record);
    canvas.quarterTurns = LabelJsonUtil::readQuarterTurns(record);
    canvas.label = LabelJsonUtil::readString(record, "label");
    // Without these two flags in the record the node can be resized and moved; only a stored false
    // turns either off.
    canvas.allowResize = LabelJsonUtil::readBool(record, "allow_resize").value_or(true);
    canvas.allowMove = LabelJsonUtil::readBool(record, "allow_move").value_or(true);
    canvas.clipBehavior = LabelJsonUtil::readClip(record);
    canvas.lock = LabelJsonUtil::readLock(record);
    canvas.angle = LabelJsonUtil::readAngle(record);
    options.color = LabelJsonUtil::readColor(record);
    options.refkey = LabelJsonUtil::readString(record, "refkey");
    return options;
}

// A record without the key leaves the node's value untouched, whereas a stored null is found and
// handed to setValue.
void readValue(const Json &record, InfiniteCanvasNode &node)
{
    const auto it = record.find("value");
    if (it != record.end())
        node.setValue(*it);
}

} // namespace LabelNodeRecord
