#include "LocalClock.h"

#include <QTime>

#include <algorithm>
#include <utility>

namespace LocalClock {

namespace {

constexpr qint64 secondsPerDay = 86'400;
constexpr qint64 msecsPerDay = secondsPerDay * 1000;

// Floor division and its non-negative remainder.
std::pair<qint64, qint64> floorDiv(qint64 value, qint64 divisor)
{
    qint64 quotient = value / divisor;
    qint64 remainder = value % divisor;
    if (remainder < 0) {
        remainder += divisor;
        --quotient;
    }
    return {quotient, remainder};
}

// The local zone's offset from UTC at an instant, in milliseconds.
qint64 offsetAt(qint64 instant)
{
    return qint64(QDateTime::fromMSecsSinceEpoch(instant).offsetFromUtc()) * 1000;
}

// The first instant whose local clock reads `date` and `time`, or the one the gap's earlier offset
// names when the clock skips that reading. The offsets a day before and a day after are the ones
// in force on either side of any change near the reading: zones change their offset months apart.
QDateTime clockMoment(QDate date, QTime time)
{
    const qint64 reading = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    const qint64 before = offsetAt(reading - msecsPerDay);
    const qint64 after = offsetAt(reading + msecsPerDay);
    // The larger offset names the earlier instant: with both readings valid (the clock went back),
    // that one is the first.
    for (const qint64 offset : {std::max(before, after), std::min(before, after)}) {
        if (offsetAt(reading - offset) == offset)
            return QDateTime::fromMSecsSinceEpoch(reading - offset);
    }
    // Skipped: the clock shows the reading's instant under the offset before the change, the gap
    // later.
    return QDateTime::fromMSecsSinceEpoch(reading - before);
}

} // namespace

std::optional<QDate> carriedDate(qint64 year, qint64 month, qint64 day)
{
    qint64 months = 0;
    qint64 monthsIntoYear = 0;
    if (__builtin_sub_overflow(month, qint64(1), &monthsIntoYear) || __builtin_mul_overflow(year, qint64(12), &months)
        || __builtin_add_overflow(months, monthsIntoYear, &months))
        return std::nullopt;
    const auto [years, monthIndex] = floorDiv(months, 12);
    if (years < -9999 || years > 9999)
        return std::nullopt;
    const QDate first(int(years), int(monthIndex) + 1, 1);
    qint64 julianDay = 0;
    if (!first.isValid() || __builtin_add_overflow(first.toJulianDay(), day, &julianDay)
        || __builtin_sub_overflow(julianDay, qint64(1), &julianDay))
        return std::nullopt;
    const QDate date = QDate::fromJulianDay(julianDay);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDateTime> moment(const Parts &parts)
{
    qint64 seconds = 0;
    qint64 minuteSeconds = 0;
    if (__builtin_mul_overflow(parts.hour, qint64(3600), &seconds)
        || __builtin_mul_overflow(parts.minute, qint64(60), &minuteSeconds)
        || __builtin_add_overflow(seconds, minuteSeconds, &seconds)
        || __builtin_add_overflow(seconds, parts.second, &seconds))
        return std::nullopt;
    const auto [extraDays, secondOfDay] = floorDiv(seconds, secondsPerDay);
    qint64 day = 0;
    if (__builtin_add_overflow(parts.day, extraDays, &day))
        return std::nullopt;
    const std::optional<QDate> date = carriedDate(parts.year, parts.month, day);
    if (!date)
        return std::nullopt;
    const QTime time(int(secondOfDay / 3600), int(secondOfDay / 60 % 60), int(secondOfDay % 60));
    const QDateTime found = clockMoment(*date, time);
    if (!found.isValid())
        return std::nullopt;
    return found;
}

} // namespace LocalClock
