/*
 * Reads a serial-number node, with its text settings first and its numbering after them, and makes
 * its pasted copy.
 */
#include "CvSerialNode.h"

#include "utils/CvNodeLabel.h"
#include "CvSideHandles.h"
#include "CvTextRecord.h"
#include "LabelJsonUtil.h"
#include "LabelLocalizationsDelegate.h"

CvSerialNode::CvSerialNode(const Options &options) : LvSerialNode(options) {}

std::shared_ptr<CvSerialNode> CvSerialNode::fromJson(const Json &record)
{
    Options options{.text = CvTextRecord::readOptions(record, {.permissions = CvNodeJson::Permissions::DefaultTrue,
                                                               .reverseRequired = false,
                                                               .defaultFontSize = 20.0})};
    options.serial = CvNodeJson::requiredString(record, "serial");
    // A record without an interval counts in steps of 1. Prefix and suffix stay unset when absent,
    // which differs from a stored empty text.
    options.interval = LabelJsonUtil::readInteger(record, "interval").value_or(1);
    options.prefix = LabelJsonUtil::readString(record, "prefix");
    options.suffix = LabelJsonUtil::readString(record, "suffix");
    options.serialIndex = CvNodeJson::requiredInteger(record, "serial_index");
    return std::make_shared<CvSerialNode>(options);
}

CanvasNodePtr CvSerialNode::copy(const LabelCanvasController &controller, const QString &key) const
{
    Options options = serialCopyOptions(controller, key);
    // This must follow serialCopyOptions, because it overwrites the label and clears the reference
    // key in the options built there. The remaining settings pass through unchanged.
    CvNodeLabel::makeCopyOptions(options.text.node, controller.nodes(), *this, vlTr(QStringLiteral("new_serial")));
    return std::make_shared<CvSerialNode>(options);
}

std::optional<NodeDesktopDragDecoration> CvSerialNode::buttonDecoration() const
{
    return CvSideHandles::decoration();
}
