/*
 * Builds date and time nodes from stored records and from existing nodes. Reading takes the shared
 * text settings first and then lays the date settings over the same options; copying gathers the
 * date options first and then finishes their node part.
 */
#include "CvDateTimeNode.h"

#include "utils/CvNodeLabel.h"
#include "CvTextRecord.h"
#include "LabelJsonUtil.h"
#include "LabelLocalizationsDelegate.h"

CvDateTimeNode::CvDateTimeNode(const Options &options) : LvDateTimeNode(options) {}

std::shared_ptr<CvDateTimeNode> CvDateTimeNode::fromJson(const Json &record)
{
    Options options{.text = CvTextRecord::readOptions(record, {.permissions = CvNodeJson::Permissions::Required,
                                                               .reverseRequired = true,
                                                               .defaultFontSize = 10.0})};
    options.dateFormat = LabelJsonUtil::readString(record, "date_format");
    options.timeFormat = LabelJsonUtil::readString(record, "time_format");
    // A record without a date type counts as `Regular`.
    options.dateType = LabelJsonUtil::readEnumKey<DateType>(record, "date_type").value_or(DateType::Regular);
    options.offsetTime = readOffsets(record);
    options.time = LabelJsonUtil::readMoment(record);
    return std::make_shared<CvDateTimeNode>(options);
}

CanvasNodePtr CvDateTimeNode::copy(const LabelCanvasController &controller, const QString &key) const
{
    Options options = dateCopyOptions(controller, key);
    // Works on the node options already filled in by `dateCopyOptions`, so it has to come second;
    // the localized name is passed along for the label.
    CvNodeLabel::makeCopyOptions(options.text.node, controller.nodes(), *this, vlTr(QStringLiteral("new_time")));
    return std::make_shared<CvDateTimeNode>(options);
}
