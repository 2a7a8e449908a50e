#pragma once
// A moment of local time from its parts, as the date tests write their cases.

#include <QDateTime>

inline QDateTime localMoment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}
