/*
 * Prints one number of a serial run: the start plus the interval times the label's index, between
 * an optional prefix and suffix. text() computes it on each call through serialText(), which puts
 * an error text where serialNumber() has no result. LiveContent calls serialNumber() too, so a
 * change to its padding or limits also changes what callers there receive.
 */
#include "LvSerialNode.h"

#include "LabelJsonUtil.h"
#include "LabelNodeRecord.h"

LvSerialNode::LvSerialNode(const Options &options)
    : LvTextNode(NodeCode::SerialNumber, options.text),
      _interval(options.interval),
      _prefix(options.prefix),
      _suffix(options.suffix),
      _serialIndex(options.serialIndex)
{
    // The start is kept in the base node's serial field, which basicJson writes; toJson here adds
    // only the keys of the run.
    setSerial(options.serial);
    setText(QString());
    if (!options.text.node.canvas.size)
        setSize(defaultSize());
}

std::shared_ptr<LvSerialNode> LvSerialNode::fromJson(const Json &record)
{
    Options options{.text = readOptions(record)};
    // Without the keys for interval and index the run climbs by 1 and stands at its first label,
    // which shows the start itself.
    options.interval = LabelJsonUtil::readInteger(record, "interval").value_or(1);
    options.prefix = LabelJsonUtil::readString(record, "prefix");
    options.suffix = LabelJsonUtil::readString(record, "suffix");
    options.serialIndex = LabelJsonUtil::readInteger(record, "serial_index").value_or(0);
    options.serial = LabelJsonUtil::readString(record, "serial").value_or(QString());
    auto node = std::make_shared<LvSerialNode>(options);
    LabelNodeRecord::readValue(record, *node);
    return node;
}

std::optional<QString> LvSerialNode::serialNumber(const QString &start, qint64 interval, qint64 index)
{
    bool ok = false;
    // The fixed base 10 keeps leading zeros from changing the value. Spaces around the number are
    // accepted, which is why the width below is taken from the trimmed start.
    const qint64 first = start.toLongLong(&ok, 10);
    qint64 step = 0;
    qint64 number = 0;
    if (!ok || __builtin_mul_overflow(interval, index, &step) || __builtin_add_overflow(first, step, &number))
        return std::nullopt;
    // The zeros go between a minus sign and the digits.
    const QString sign = number < 0 ? QStringLiteral("-") : QString();
    const QString digits = QString::number(number).mid(sign.size());
    // Start "007" with interval 5 at index 1 gives 12 and is padded to "012"; "-05" with interval
    // 1 at index 2 gives "-03". A number longer than the start is not cut: "998" plus 5 gives
    // "1003".
    return sign + digits.rightJustified(start.trimmed().size() - sign.size(), QLatin1Char('0'));
}

QString LvSerialNode::serialText(const QString &start, qint64 interval, qint64 index,
                                 const std::optional<QString> &prefix, const std::optional<QString> &suffix)
{
    // The error text replaces only the number; prefix and suffix still surround it.
    const QString number = serialNumber(start, interval, index).value_or(QStringLiteral("序列号错误"));
    return prefix.value_or(QString()) + number + suffix.value_or(QString());
}

QString LvSerialNode::text() const
{
    return serialText(serial().value_or(QString()), _interval, _serialIndex, _prefix, _suffix);
}

Json LvSerialNode::toJson() const
{
    Json json = LvTextNode::toJson();
    jsontext::appendNew(json, "interval", _interval);
    jsontext::appendNew(json, "prefix", _prefix ? jsontext::fromQString(*_prefix) : Json());
    jsontext::appendNew(json, "suffix", _suffix ? jsontext::fromQString(*_suffix) : Json());
    jsontext::appendNew(json, "serial_index", _serialIndex);
    return json;
}

LvSerialNode::Options LvSerialNode::serialCopyOptions(const LabelCanvasController &controller, const QString &key) const
{
    // The index is copied along with the start, so the copy shows the same number as its original
    // until its own index is set.
    return Options{
        .text = copiedOptions(controller, key),
        .interval = _interval,
        .prefix = _prefix,
        .suffix = _suffix,
        .serialIndex = _serialIndex,
        .serial = serial().value_or(QString()),
    };
}

CanvasNodePtr LvSerialNode::copy(const LabelCanvasController &controller, const QString &key) const
{
    return std::make_shared<LvSerialNode>(serialCopyOptions(controller, key));
}
