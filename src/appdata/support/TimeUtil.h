#pragma once
// The current time (from a clock tests can replace) and the date-time texts of the service and the
// database.

#include <QDateTime>
#include <QString>

#include <functional>

class TimeUtil
{
public:
    using Clock = std::function<QDateTime()>;

    // Replaces the clock behind every "now" of the application; an empty clock restores the system's.
    static void setClock(Clock clock);
    static QDateTime now();

    static qint64 now_timestamp();
    static qint64 timestamp(const QString &text);
    static QString dateTimeFormat(const QString &pattern, const QDateTime &dateTime);
    static QString time_yyyy_MM_dd(const QString &text);
    static QString date_time_yyyy_MM_dd(const QDateTime &dateTime);
    static QString time_yyyy_MM_dd_HH_mm_ss(qint64 milliseconds);
    static QString now_yyyyMMdd();
    static QString now_yyyy1MM1dd();
    static QString now_weekDay();
    static QString changeUtcStrToLocalStr(const QString &text);

    // The service's and the database's date-time texts: ISO 8601 with a blank or a "T" between date
    // and time, local time unless a zone is named. Invalid when unreadable.
    static QDateTime parse(const QString &text);
};
