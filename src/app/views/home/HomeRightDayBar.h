#pragma once
// The top of the home tab's right column: today with its weekday and date, and a greeting for the
// morning or the afternoon. Taken from the clock when built; the column builds it again on its
// rebuilds.

#include <QWidget>

class QLabel;

class HomeRightDayBar : public QWidget
{
    Q_OBJECT

public:
    explicit HomeRightDayBar(QWidget *parent = nullptr);

    // The greeting's key for the local time: the afternoon's from 12:00 on.
    static QString greetingKey(const QTime &time);

    QLabel *dayLabel() const { return m_day; }
    QLabel *dateLabel() const { return m_date; }
    QLabel *greetingLabel() const { return m_greeting; }

private:
    QLabel *m_day;
    QLabel *m_date;
    QLabel *m_greeting;
};
