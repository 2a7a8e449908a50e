#include "CvDateParts.h"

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

// The first of the month `month` (1-based, carried into years) of `year`, the day clamped to that
// month's length.
QDate clampedDay(qint64 year, qint64 month, int day)
{
    const qint64 months = year * 12 + (month - 1);
    const qint64 carriedYear = months >= 0 ? months / 12 : (months - 11) / 12;
    if (carriedYear < -9999 || carriedYear > 9999)
        return {};
    const QDate first(int(carriedYear), int(months - carriedYear * 12 + 1), 1);
    if (!first.isValid())
        return {};
    return QDate(first.year(), first.month(), std::clamp(day, 1, first.daysInMonth()));
}

} // namespace

QDateTime withPart(const QDateTime &moment, Part part, int value)
{
    if (!moment.isValid())
        return moment;
    const QDate date = moment.date();
    const QTime time = moment.time();
    QDate day = date;
    qint64 seconds = time.hour() * 3600 + time.minute() * 60 + time.second();
    switch (part) {
    case Part::Year:
        day = clampedDay(value, date.month(), date.day());
        break;
    case Part::Month:
        day = clampedDay(date.year(), value, date.day());
        break;
    case Part::Day:
        day = QDate(date.year(), date.month(), 1).addDays(qint64(value) - 1);
        break;
    case Part::Hour:
        seconds = qint64(value) * 3600 + time.minute() * 60 + time.second();
        break;
    case Part::Minute:
        seconds = time.hour() * 3600 + qint64(value) * 60 + time.second();
        break;
    case Part::Second:
        seconds = time.hour() * 3600 + time.minute() * 60 + qint64(value);
        break;
    }
    if (!day.isValid())
        return moment;
    const QDateTime result = QDateTime(day, QTime(0, 0)).addSecs(seconds);
    return result.isValid() ? result : moment;
}

CvGeneralDateTime::Offsets withOffset(CvGeneralDateTime::Offsets offsets, int index, qint64 value)
{
    if (index >= 0 && std::size_t(index) < offsets.size())
        offsets[std::size_t(index)] = value;
    return offsets;
}

} // namespace CvDateParts
