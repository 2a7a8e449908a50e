#pragma once
// The print record list's controller: the records of the current page (eight, newest first),
// filtered by an optional range of print days, their selection, deleting one or the selected ones,
// and opening a record as a new, unsaved template. Loads again on a new print and a change of
// account; the page rebuilds through the callback it sets.

#include "TemplateBean.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class QWidget;

class TemplateRecordUtil : public QObject
{
    Q_OBJECT

public:
    explicit TemplateRecordUtil(QObject *parent = nullptr);

    // "yyyy-MM-dd", or none.
    const std::optional<QString> &startDate() const { return _startDate; }
    const std::optional<QString> &endDate() const { return _endDate; }
    bool dateDialogOpen() const { return _dateDialogOpen; }
    bool allSelected() const { return _allSelected; }
    int selectedCount() const { return _selectedCount; }
    int pageNumber() const { return _pageNumber; }
    int pageCount() const { return _pageCount; }
    bool loading() const { return _loading; }
    const QList<TemplateBean> &records() const { return _records; }
    void setRebuild(std::function<void()> rebuild) { _rebuild = std::move(rebuild); }

    bool loadData();
    bool loadTemplateData();
    QList<TemplateBean> loadLocalTemplateData() const;
    bool onRefresh();
    bool onSearchBarRefresh();
    // `index` is the 0-based page chosen on the page-number bar.
    bool onPageChange(int index);
    void updateCheckCount();
    // Records are named by their place on the current page.
    void onCheckOne(int index);
    void onCheckAll();
    void onDeleteOne(int index);
    void onDeleteSome();
    // The page to show after a deletion: the one before when the deletion emptied this page.
    void deleteRefresh(bool emptiedPage = false);
    // `box` is the date box, to which the calendar attaches.
    void onDate(QWidget *box);
    void onDateClear();
    void onTapScene(int index);
    // False for a record whose file was read. Else answers true (the caller goes no further) after
    // saying that the file cannot be read, or, when it is missing, offering to delete its row.
    bool checkFileError(const TemplateBean &record);
    void updateUI();

private:
    std::optional<QString> _startDate;
    std::optional<QString> _endDate;
    bool _dateDialogOpen = false;
    bool _allSelected = false;
    int _selectedCount = 0;
    int _pageNumber = 1;
    int _pageCount = 1;
    bool _loading = false;
    QList<TemplateBean> _records;
    std::function<void()> _rebuild;
};
