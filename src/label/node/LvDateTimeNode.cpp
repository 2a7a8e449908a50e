/*
 * Prints a date and time as label text, either the stored moment itself or that moment shifted by
 * calendar offsets. The text comes from moment() followed by formatText(), and is kept together
 * with the inputs it was made from. Once init has connected the node to its controller, each tick
 * makes a live date read its clock into the stored time and call the rebuild callback, so that its
 * view can fetch the new text. dispose cuts both the connection and the callback.
 */
#include "LvDateTimeNode.h"

#include "LabelJsonUtil.h"
#include "LabelNodeRecord.h"
#include "LabelUtils.h"
#include "LocalClock.h"

namespace {

const QString &timeError()
{
    static const QString text = QStringLiteral("时间错误");
    return text;
}

} // namespace

LvDateTimeNode::LvDateTimeNode(const Options &options)
    : LvTextNode(NodeCode::Datetime, options.text),
      _dateFormat(options.dateFormat),
      _timeFormat(options.timeFormat),
      _dateType(options.dateType),
      _offsetTime(options.offsetTime),
      _time(options.time ? *options.time : QDateTime::currentDateTime()),
      _clock([] { return QDateTime::currentDateTime(); })
{
    setText(QString());
    if (!options.text.node.canvas.size) {
        // The sample carries the node's own font settings, which the base constructor has already
        // taken from the options, so the starting box follows the font.
        const TextStyle sample{.fontSize = fontSize(), .bold = bold(), .italic = italic()};
        setSize(LabelUtils::getTextSize(sample.font()));
    }
}

std::shared_ptr<LvDateTimeNode> LvDateTimeNode::fromJson(const Json &record)
{
    Options options{.text = readOptions(record)};
    options.dateFormat = LabelJsonUtil::readString(record, "date_format");
    options.timeFormat = LabelJsonUtil::readString(record, "time_format");
    options.dateType = LabelJsonUtil::readEnumKey<DateType>(record, "date_type").value_or(DateType::Regular);
    options.offsetTime = readOffsets(record);
    options.time = LabelJsonUtil::readMoment(record);
    auto node = std::make_shared<LvDateTimeNode>(options);
    LabelNodeRecord::readValue(record, *node);
    return node;
}

LvDateTimeNode::Offsets LvDateTimeNode::readOffsets(const Json &record)
{
    Offsets offsets{};
    const auto it = record.find("offset_time");
    if (it == record.end() || it->is_null())
        return offsets;
    if (!it->is_array())
        throw LabelJsonError(std::string("\"offset_time\": expected List, found ") + jsontext::kindName(*it));
    // A shorter list leaves the missing units at 0; entries past the sixth are checked, not used.
    for (std::size_t i = 0; i < it->size(); ++i) {
        const qint64 entry = LabelJsonUtil::wholeNumber<qint64>((*it)[i], "offset_time");
        if (i < offsets.size())
            offsets[i] = entry;
    }
    return offsets;
}

std::optional<QDateTime> LvDateTimeNode::addCalendar(const QDateTime &time, const Offsets &offsets)
{
    // An invalid time has no fields to add to; the empty result becomes the error text in
    // formatText.
    if (!time.isValid())
        return std::nullopt;
    const QDate date = time.date();
    const QTime clock = time.time();
    // Milliseconds are not among the fields and are dropped from a shifted moment.
    const qint64 own[] = {date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second()};
    // Sums beyond 64 bits are off the calendar; the clock carries the rest.
    qint64 sums[6] = {};
    // Each field is added by itself, without carrying. 31 December 2024 23:30:00 plus 1 hour hands
    // over 2024, 12, 31, 24, 30, 0, which names 00:30 on 1 January 2025.
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        if (__builtin_add_overflow(own[i], offsets[i], &sums[i]))
            return std::nullopt;
    }
    return LocalClock::moment({sums[0], sums[1], sums[2], sums[3], sums[4], sums[5]});
}

std::optional<QDateTime> LvDateTimeNode::moment() const
{
    // A regular date ignores its offsets, though they stay in the node and in its record.
    if (_dateType == DateType::Regular)
        return _time;
    return addCalendar(_time, _offsetTime);
}

QString LvDateTimeNode::formatText(const std::optional<QDateTime> &moment, const std::optional<QString> &dateFormat,
                                   const std::optional<QString> &timeFormat)
{
    if (!moment)
        return timeError();
    const QString pattern = LabelUtils::dateFormatCompose(dateFormat, timeFormat);
    return LabelUtils::dateTimeFormat(pattern, *moment).value_or(timeError());
}

QString LvDateTimeNode::text() const
{
    // Every input of the text is compared here, so the setters need not clear the cache. A new
    // input must be added both to ShownText and to this test, or an old text stays on show. The
    // method writes _shown although it is const, so calls must not run on several threads at once.
    if (!_shown || _shown->time != _time || _shown->dateType != _dateType || _shown->offsets != _offsetTime
        || _shown->dateFormat != _dateFormat || _shown->timeFormat != _timeFormat) {
        _shown = ShownText{_time, _dateType, _offsetTime, _dateFormat, _timeFormat,
                           formatText(moment(), _dateFormat, _timeFormat)};
    }
    return _shown->text;
}

QFuture<void> LvDateTimeNode::init()
{
    // The guard keeps repeated builds from connecting twice. A build that finds no controller
    // leaves the connection empty, and the next one tries again.
    if (!_tick) {
        if (LabelCanvasController *label = controller())
            _tick = connect(label, &LabelCanvasController::tick, this, &LvDateTimeNode::onTimerUpdate);
    }
    return LvTextNode::init();
}

void LvDateTimeNode::onTimerUpdate()
{
    // Regular dates are subscribed as well and merely return here, so a switch to a live date
    // works from the next tick without a new connection.
    if (_dateType == DateType::Regular)
        return;
    // Set before the rebuild, which needs the new time to get a new text. The bare clock time is
    // stored and moment() adds the offsets, so they do not pile up from tick to tick.
    _time = _clock();
    if (_rebuild)
        _rebuild();
}

bool LvDateTimeNode::isEqualJson(const Json *stored, const QStringList &ignoreKeys) const
{
    QStringList ignore = ignoreKeys;
    // The text is derived from the other keys, and a live date's time moves with each tick;
    // comparing either would report a change where no setting was edited.
    ignore << QStringLiteral("text");
    if (_dateType == DateType::Changes)
        ignore << QStringLiteral("date_time");
    return LvTextNode::isEqualJson(stored, ignore);
}

Json LvDateTimeNode::toJson() const
{
    Json json = LvTextNode::toJson();
    jsontext::appendNew(json, "date_format", _dateFormat ? jsontext::fromQString(*_dateFormat) : Json());
    jsontext::appendNew(json, "time_format", _timeFormat ? jsontext::fromQString(*_timeFormat) : Json());
    jsontext::appendNew(json, "date_type", jsontext::fromQString(storedName(_dateType)));
    jsontext::appendNew(json, "offset_time", Json(_offsetTime));
    // The time is written without the offsets, which have their own key, so reading the record
    // back does not apply them twice.
    jsontext::appendNew(json, "date_time", _time.toMSecsSinceEpoch());
    return json;
}

LvDateTimeNode::Options LvDateTimeNode::dateCopyOptions(const LabelCanvasController &controller,
                                                        const QString &key) const
{
    // The clock, the rebuild callback and the tick connection are not passed on: the copy starts
    // with the system clock and subscribes at its own build.
    return Options{
        .text = copiedOptions(controller, key),
        .dateFormat = _dateFormat,
        .timeFormat = _timeFormat,
        .dateType = _dateType,
        .offsetTime = _offsetTime,
        .time = _time,
    };
}

CanvasNodePtr LvDateTimeNode::copy(const LabelCanvasController &controller, const QString &key) const
{
    return std::make_shared<LvDateTimeNode>(dateCopyOptions(controller, key));
}

void LvDateTimeNode::dispose()
{
    // The tick is cut before the base disposes the node, so no tick reaches it afterwards. The
    // emptied connection lets a later init subscribe again.
    disconnect(_tick);
    _tick = {};
    _rebuild = nullptr;
    LvTextNode::dispose();
}
