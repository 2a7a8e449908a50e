#pragma once
// The arithmetic of the date and time panel's boxes: one part of a moment read or replaced, the
// day limit of a moment's month, and one entry of a live date's offsets replaced.

#include "views/nodes/CvGeneralDateTime.h"

#include <QDateTime>

#include <optional>

namespace CvDateParts {

enum class Part { Year, Month, Day, Hour, Minute, Second };

// The part of the moment as a box shows it; 0 without a moment.
int partOf(const std::optional<QDateTime> &moment, Part part);

// The number of days of the moment's month (Gregorian leap years); none without a moment.
std::optional<int> daysOfMonth(const std::optional<QDateTime> &moment);

// The moment at whole seconds with one part replaced and the others kept, carried as a live date's
// offsets are: a day beyond its month's length runs on into the next month (31 January with month 2
// is 3 March, or 2 March in a leap year), hours, minutes and seconds into the next larger unit. The result is the local clock time the parts name (LocalClock::moment: a time the
// clock skips moves on by the gap, one it shows twice is the first). The moment unchanged when the
// result leaves the calendar.
QDateTime withPart(const QDateTime &moment, Part part, int value);

// The offsets with entry `index` (0 years to 5 seconds) replaced; unchanged for any other index.
CvGeneralDateTime::Offsets withOffset(CvGeneralDateTime::Offsets offsets, int index, qint64 value);

} // namespace CvDateParts
