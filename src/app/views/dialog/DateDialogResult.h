#pragma once
// What the calendar dialog answers: one day (start and end the same day) or a range of days.

#include <QDate>
#include <QMetaType>

struct DateDialogResult
{
    QDate start;
    QDate end;

    bool operator==(const DateDialogResult &) const = default;
};
Q_DECLARE_METATYPE(DateDialogResult)
