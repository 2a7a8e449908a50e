#pragma once
// Moments of the local clock built from calendar parts. A live date's offsets and the date panel's
// boxes name a clock time; on the days the clocks change that is not a count of seconds from
// midnight, and Qt answers an invalid moment for a clock time the change skips and the later of
// the two for one it shows twice.

#include <QDate>
#include <QDateTime>

#include <optional>

namespace LocalClock {

// A calendar and clock reading, each part possibly beyond its unit's range.
struct Parts
{
    qint64 year = 0;
    qint64 month = 1;
    qint64 day = 1;
    qint64 hour = 0;
    qint64 minute = 0;
    qint64 second = 0;
};

// The date the three parts name, carried upward: month 13 is January of the next year, day 0 the
// last day of the month before, 31 February runs on into March. Nothing when the sums leave the
// calendar (a year beyond 9999 either side, or beyond 64 bits).
std::optional<QDate> carriedDate(qint64 year, qint64 month, qint64 day);

// The local moment whose clock and calendar show the parts, seconds, minutes and hours carried
// into days the same way. A clock time skipped when the clock goes forward moves on by the gap
// (02:30 becomes 03:30 where 02:00 jumps to 03:00); one shown twice when it goes back is the first.
// Nothing when the parts leave the calendar.
std::optional<QDateTime> moment(const Parts &parts);

} // namespace LocalClock
