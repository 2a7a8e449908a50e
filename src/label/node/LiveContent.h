#pragma once
// The changing data of serial and live-time nodes: the serial number of a label in a run, and a
// moment shifted by a list of calendar offsets. The barcode node's content follows the same rules
// as the serial and date nodes' text.

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <stdexcept>

namespace LiveContent {

// The start is not a whole number, or the number leaves 64 bits.
class SerialError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// start + interval x index in decimal, padded with "0" to the length of `start`, between prefix and
// suffix. Throws SerialError when `start` is not a whole number or the number cannot be computed
// (a run long enough to leave 64 bits is an error, never a wrapped number).
QString serialNumber(const QString &start, qint64 interval, qint64 index, const std::optional<QString> &prefix,
                     const std::optional<QString> &suffix);

// Years, months, days, hours, minutes, seconds added field by field, overflow carried upward
// (month 13 is January of the next year, day 0 the last day of the month before), as the local
// clock time the sums name (LvDateTimeNode::addCalendar); nothing when the sums leave the calendar.
std::optional<QDateTime> shifted(const QDateTime &moment, const std::array<int, 6> &offset);

} // namespace LiveContent
