/*
 * Turns clicks on one or two month calendars into a day or a range, and closes the date pop-up
 * with it. The constructor parses the given texts and shows them as marked days. Later clicks
 * arrive in choose, which keeps the first end of a range in _pending until the second click.
 * Painting is done by markRange alone, and _marked records the painted days so that the next call
 * can take them back.
 */
#include "DateDialog.h"

#include "Dialogs.h"
#include "design/BWPalette.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QPalette>
#include <QHBoxLayout>
#include <QTextCharFormat>

namespace {

constexpr QRgb rangeFill = 0xFFEBF0FA;

} // namespace

QDate DateDialog::parseDate(const QString &text)
{
    // Each form is tried only when the one before gave no valid date, and a time of day is
    // dropped: "2024-03-05 10:20:00" gives 2024-03-05. Text that fits no form gives an invalid
    // date, which callers must test with isValid.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QDate date = QDate::fromString(trimmed, Qt::ISODate);
    if (!date.isValid())
        date = QDateTime::fromString(trimmed, Qt::ISODate).date();
    if (!date.isValid())
        date = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
    return date;
}

DateDialog::DateDialog(bool single, const QString &startTime, const QString &endTime, const QString &selectedTime,
                       QWidget *parent)
    : QWidget(parent)
    , _single(single)
{
    setFixedSize(single ? monthWidth : 2 * monthWidth, dialogHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    _first = month();
    row->addWidget(_first);
    const QDate start = parseDate(startTime);
    const QDate end = parseDate(endTime);
    // The single form uses only selectedTime and returns before the second month is made, so
    // _second stays null.
    if (single) {
        const QDate selected = parseDate(selectedTime);
        if (selected.isValid()) {
            _first->setSelectedDate(selected);
            markRange(selected, selected);
        }
        return;
    }
    _second = month();
    row->addWidget(_second);
    // The months stay next to each other whichever one is turned.
    connect(_first, &QCalendarWidget::currentPageChanged, this, [this](int year, int monthNumber) {
        // Each handler turns the other month only when it is not yet on the right page, which ends
        // the exchange. Turning the left to December 2024 sends the right to January 2025; its
        // handler computes December 2024, finds it shown and stops.
        const QDate next = QDate(year, monthNumber, 1).addMonths(1);
        if (_second->yearShown() != next.year() || _second->monthShown() != next.month())
            _second->setCurrentPage(next.year(), next.month());
    });
    connect(_second, &QCalendarWidget::currentPageChanged, this, [this](int year, int monthNumber) {
        const QDate previous = QDate(year, monthNumber, 1).addMonths(-1);
        if (_first->yearShown() != previous.year() || _first->monthShown() != previous.month())
            _first->setCurrentPage(previous.year(), previous.month());
    });
    // The start decides the first page before the end does; without either it is the current
    // month.
    const QDate shown = start.isValid() ? start : (end.isValid() ? end : QDate::currentDate());
    _first->setCurrentPage(shown.year(), shown.month());
    // With only one valid date that day stands for both ends and is marked alone.
    if (start.isValid() || end.isValid())
        markRange(start.isValid() ? start : end, end.isValid() ? end : start);
}

QCalendarWidget *DateDialog::month()
{
    // Has no parent yet; the constructor's addWidget gives it to the dialog.
    auto *calendar = new QCalendarWidget;
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    QTextCharFormat header;
    header.setFontWeight(QFont::DemiBold);
    header.setFontPointSize(10.5); // 14 px
    calendar->setHeaderTextFormat(header);
    // The control's own selection (always some day) is not shown: the marked days show what is
    // chosen, and nothing before a choice.
    QPalette palette = calendar->palette();
    palette.setColor(QPalette::Highlight, Qt::transparent);
    palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
    calendar->setPalette(palette);
    connect(calendar, &QCalendarWidget::clicked, this, &DateDialog::choose);
    return calendar;
}

void DateDialog::markRange(QDate start, QDate end)
{
    // Old marks go first, from both months, because each marked day was set on both. An invalid
    // date then leaves the calendars without marks.
    for (QCalendarWidget *calendar : {_first, _second})
        if (calendar)
            for (const QDate &day : std::as_const(_marked))
                calendar->setDateTextFormat(day, QTextCharFormat());
    _marked.clear();
    if (!start.isValid() || !end.isValid())
        return;
    if (end < start)
        std::swap(start, end);
    QTextCharFormat inside;
    inside.setBackground(QColor::fromRgba(rangeFill));
    QTextCharFormat edge;
    edge.setBackground(QColor::fromRgba(BWPalette::primary));
    edge.setForeground(Qt::white);
    // At most 3660 days are painted, so a longer range shows no marks beyond that. The limit
    // concerns the marks only, not the range that choose answers. Days get their format whichever
    // month is on screen, so the marks are there when the page turns.
    for (QDate day = start; day <= end && _marked.size() < 3660; day = day.addDays(1)) {
        for (QCalendarWidget *calendar : {_first, _second})
            if (calendar)
                calendar->setDateTextFormat(day, day == start || day == end ? edge : inside);
        _marked << day;
    }
}

void DateDialog::choose(QDate day)
{
    if (!day.isValid())
        return;
    if (_single) {
        dismissDateDialog({day, day});
        return;
    }
    if (!_pending) {
        _pending = day;
        markRange(day, day);
        return;
    }
    // The clicks may come in either order: the 20th and then the 5th gives the 5th to the 20th.
    // The same day twice gives a range of one day.
    const QDate start = std::min(*_pending, day);
    const QDate end = std::max(*_pending, day);
    _pending.reset();
    markRange(start, end);
    dismissDateDialog({start, end});
}
