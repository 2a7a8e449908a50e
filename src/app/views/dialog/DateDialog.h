#pragma once
// The calendar pop-up: one month for one day, or two months side by side for a range of days. It
// closes with the day once one is chosen, or with the range once both its ends are chosen.

#include "DateDialogResult.h"

#include <QWidget>

#include <optional>

class QCalendarWidget;

class DateDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int monthWidth = 300;
    static constexpr int dialogHeight = 300;

    // Texts in a form the standard date parser reads; one that does not parse is no date.
    DateDialog(bool single, const QString &startTime, const QString &endTime, const QString &selectedTime,
               QWidget *parent = nullptr);

    static QDate parseDate(const QString &text);

    bool single() const { return _single; }
    QCalendarWidget *firstMonth() const { return _first; }
    // Null in the single form.
    QCalendarWidget *secondMonth() const { return _second; }
    // The first end of a range being chosen.
    std::optional<QDate> pendingStart() const { return _pending; }
    // The days shown as chosen, in order.
    const QList<QDate> &markedDays() const { return _marked; }

    // What a click on `day` in either month does.
    void choose(QDate day);

private:
    QCalendarWidget *month();
    void markRange(QDate start, QDate end);

    bool _single;
    QCalendarWidget *_first;
    QCalendarWidget *_second = nullptr;
    std::optional<QDate> _pending;
    QList<QDate> _marked;
};
