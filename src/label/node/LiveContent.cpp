/*
 * Offers the arithmetic of the serial and date nodes without needing a node, and throws where the
 * serial node's own text would show an error text instead.
 */
#include "LiveContent.h"

#include "LvDateTimeNode.h"
#include "LvSerialNode.h"

namespace LiveContent {

QString serialNumber(const QString &start, qint64 interval, qint64 index, const std::optional<QString> &prefix,
                     const std::optional<QString> &suffix)
{
    const std::optional<QString> number = LvSerialNode::serialNumber(start, interval, index);
    if (!number)
        throw SerialError("no serial number from the start " + start.toStdString() + " in steps of "
                          + std::to_string(interval) + " at label " + std::to_string(index));
    return prefix.value_or(QString()) + *number + suffix.value_or(QString());
}

std::optional<QDateTime> shifted(const QDateTime &moment, const std::array<int, 6> &offset)
{
    // The date node calculates in 64 bits, so the int offsets are widened first; both arrays hold
    // six entries in the same order.
    LvDateTimeNode::Offsets wide{};
    std::copy(offset.cbegin(), offset.cend(), wide.begin());
    return LvDateTimeNode::addCalendar(moment, wide);
}

} // namespace LiveContent
