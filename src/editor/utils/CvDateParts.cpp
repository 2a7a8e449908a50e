#include "CvDateParts.h"

#include "LocalClock.h"

#include <QDate>
#include <QTime>

#include <algorithm>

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
    return 0;
}

std::optional<int> daysOfMonth(const std::optional<QDateTime> &moment)
{
    if (!moment || !moment->isValid())
        return std::nullopt;
    return moment->date().daysInMonth();
}

namespace {

// The day kept within the length of the month the parts name after their year or month changed.
void keepDayInMonth(LocalClock::Parts &parts)
{
    if (const std::optional<QDate> first = LocalClock::carriedDate(parts.year, parts.month, 1))
        parts.day = std::clamp<qint64>(parts.day, 1, first->daysInMonth());
}

} // namespace

QDateTime withPart(const QDateTime &moment, Part part, int value)
{
    if (!moment.isValid())
        return moment;
    const QDate date = moment.date();
    const QTime time = moment.time();
    LocalClock::Parts parts{date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
    switch (part) {
    case Part::Year:
        parts.year = value;
        keepDayInMonth(parts);
        break;
    case Part::Month:
        parts.month = value;
        keepDayInMonth(parts);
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
    return LocalClock::moment(parts).value_or(moment);
}

CvGeneralDateTime::Offsets withOffset(CvGeneralDateTime::Offsets offsets, int index, qint64 value)
{
    if (index >= 0 && std::size_t(index) < offsets.size())
        offsets[std::size_t(index)] = value;
    return offsets;
}

} // namespace CvDateParts
