#include "CvDateTimeNode.h"

#include "utils/CvNodeLabel.h"
#include "CvTextRecord.h"
#include "LabelJsonUtil.h"
#include "LabelLocalizationsDelegate.h"

#include <string>

namespace {

// "date_time" in local time; none when absent or null. This program writes a whole number of
// milliseconds: any other value is no moment it wrote.
std::optional<QDateTime> readMoment(const Json &record)
{
    const auto it = record.find("date_time");
    if (it == record.end() || it->is_null())
        return std::nullopt;
    constexpr qint64 limit = CvDateTimeNode::maxEpochMs;
    const bool inRange = jsontext::isInteger(*it)
                         && (it->is_number_unsigned()
                                 ? it->get<std::uint64_t>() <= std::uint64_t(limit)
                                 : it->get<std::int64_t>() >= -limit && it->get<std::int64_t>() <= limit);
    if (!inRange)
        throw LabelJsonError("\"date_time\": " + it->dump() + " milliseconds is no moment");
    return QDateTime::fromMSecsSinceEpoch(it->get<std::int64_t>());
}

} // namespace

CvDateTimeNode::CvDateTimeNode(const Options &options) : LvDateTimeNode(options) {}

std::shared_ptr<CvDateTimeNode> CvDateTimeNode::fromJson(const Json &record)
{
    Options options{.text = CvTextRecord::readOptions(record, {.permissions = CvNodeJson::Permissions::Required,
                                                               .reverseRequired = true,
                                                               .defaultFontSize = 10.0})};
    options.dateFormat = LabelJsonUtil::readString(record, "date_format");
    options.timeFormat = LabelJsonUtil::readString(record, "time_format");
    options.dateType = LabelJsonUtil::readEnumKey<DateType>(record, "date_type").value_or(DateType::Regular);
    options.offsetTime = readOffsets(record);
    options.time = readMoment(record);
    return std::make_shared<CvDateTimeNode>(options);
}

CanvasNodePtr CvDateTimeNode::copy(const LabelCanvasController &controller, const QString &key) const
{
    Options options = dateCopyOptions(controller, key);
    CvNodeLabel::makeCopyOptions(options.text.node, controller.nodes(), *this, vlTr(QStringLiteral("new_time")));
    return std::make_shared<CvDateTimeNode>(options);
}
