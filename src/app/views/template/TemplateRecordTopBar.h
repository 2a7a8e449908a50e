#pragma once
// The print record list's bar above the records: select all with the count of chosen records, the
// delete button while any is chosen, and the box of the print-date range with its calendar mark or
// clear button. It stays while the list changes and shows the state it is given.

#include <QWidget>

#include <functional>
#include <optional>

class BWButton;
class QLabel;

struct TemplateRecordTopBarState
{
    bool allSelected = false;
    int selectedCount = 0;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    bool dateDialogOpen = false;
};

struct TemplateRecordTopBarActions
{
    std::function<void()> onDeleteSome;
    std::function<void()> onCheckAll;
    std::function<void()> onDateClear;
    // Given the date box, to which the calendar attaches.
    std::function<void(QWidget *box)> onDate;
};

class TemplateRecordDateBox;

class TemplateRecordTopBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 52;

    explicit TemplateRecordTopBar(TemplateRecordTopBarActions actions, QWidget *parent = nullptr);

    void showState(const TemplateRecordTopBarState &state);

    BWButton *selectAll() const { return _selectAll; }
    QLabel *countText() const { return _count; }
    BWButton *deleteButton() const { return _delete; }
    TemplateRecordDateBox *dateBox() const { return _dateBox; }

private:
    TemplateRecordTopBarActions _actions;
    BWButton *_selectAll;
    QLabel *_count;
    BWButton *_delete;
    TemplateRecordDateBox *_dateBox;
};

// The box of the date range: the start and end dates or their hints, and the mark at its right
// end (the clear button while the calendar is open and a date is set).
class TemplateRecordDateBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize boxSize{245, 32};

    TemplateRecordDateBox(std::function<void(QWidget *box)> onDate, std::function<void()> onClear,
                          QWidget *parent = nullptr);

    void showState(const std::optional<QString> &start, const std::optional<QString> &end, bool open);

    QLabel *startText() const { return _start; }
    QLabel *endText() const { return _end; }
    QLabel *mark() const { return _mark; }
    BWButton *clearButton() const { return _clear; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void(QWidget *box)> _onDate;
    bool _open = false;
    QLabel *_start;
    QLabel *_end;
    QLabel *_mark;
    BWButton *_clear;
};
