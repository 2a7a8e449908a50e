/*
 * Splits a moment into its calendar and clock parts and puts it together again with one part
 * changed. Reading goes through QDate and QTime; writing hands the parts to LocalClock, which does
 * the carrying. An absent moment and an invalid one are treated alike by the readers.
 */
#include "CvDateParts.h"

#include "LocalClock.h"

#include <QDate>
#include <QTime>

#include <cstddef>

namespace CvDateParts {

int partOf(const std::optional<QDateTime> &moment, Part part)
{
    if (!moment || !moment->isValid())
        return 0;
    const QDate date = moment->date();
    const QTime time = moment->time();
    switch (part) {
    case Part::Year:
        return date.year();
    case Part::Month:
        return date.month();
    case Part::Day:
        return date.day();
    case Part::Hour:
        return time.hour();
    case Part::Minute:
        return time.minute();
    case Part::Second:
        return time.second();
    }
    // Reached just for a value outside the enumerators.
    return 0;
}

std::optional<int> daysOfMonth(const std::optional<QDateTime> &moment)
{
    if (!moment || !moment->isValid())
        return std::nullopt;
    return moment->date().daysInMonth();
}

QDateTime withPart(const QDateTime &moment, Part part, int value)
{
    if (!moment.isValid())
        return moment;
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Parts ends at seconds, so milliseconds of the moment are dropped here.
    LocalClock::Parts parts{date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
    switch (part) {
    case Part::Year:
        parts.year = value;
        break;
    case Part::Month:
        parts.month = value;
        break;
    case Part::Day:
        parts.day = value;
        break;
    case Part::Hour:
        parts.hour = value;
        break;
    case Part::Minute:
        parts.minute = value;
        break;
    case Part::Second:
        parts.second = value;
        break;
    }
    // Values are passed on unchecked, as LocalClock carries them: 10:20 with minute 75 becomes
    // 11:15.
    return LocalClock::moment(parts).value_or(moment);
}

CvGeneralDateTime::Offsets withOffset(CvGeneralDateTime::Offsets offsets, int index, qint64 value)
{
    // The sign is tested before the cast, since -1 as std::size_t would be a huge number. The
    // array is a by-value copy, so the caller's offsets stay as they were.
    if (index >= 0 && std::size_t(index) < offsets.size())
        offsets[std::size_t(index)] = value;
    return offsets;
}

} // namespace CvDateParts
