/*
 * Holds the state of the record list and changes it in answer to presses, dialogs and events. A
 * load runs two queries with the same date filter, one for the number of pages and one for the
 * records of the current page, then counts the selection and calls the page's rebuild callback.
 * The selection lives in the loaded records, so a load replaces it along with them. A change of
 * the date range or the account goes back to page 1, since the old page number may not exist in
 * the new result.
 */
#include "TemplateRecordUtil.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "CacheDBUtil.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "MainLogic.h"
#include "TemplateFileError.h"
#include "TemplateMoreDialog.h"
#include "TimeUtil.h"
#include "WhenAnswered.h"
#include "design/dialog/BWDialogHelper.h"

#include <QPointer>

#include <algorithm>

namespace {

// Page 3 starts at offset 16, (3 - 1) * 8. The query gets the offset but not this size, so
// changing it alone would make pages overlap or skip records.
constexpr int pageSize = 8;

std::optional<qint64> dayStart(const std::optional<QString> &date)
{
    if (!date)
        return std::nullopt;
    return TimeUtil::timestamp(*date);
}

// The warning question before a record goes; `deleted` runs on the positive answer.
void askDelete(const char *titleKey, const char *messageKey, const QObject &context, std::function<void()> deleted)
{
    // A list gone by the time of the answer deletes nothing.
    whenAnswered(TemplateMoreDialog::askDelete(titleKey, translate(messageKey)), context,
                 [deleted = std::move(deleted)](bool yes) {
                     if (yes)
                         deleted();
                 });
}

bool deleteRecord(const TemplateBean &record)
{
    return CacheDBUtil::deleteTemplate(record.db_id, record.db_filePath, true);
}

} // namespace

TemplateRecordUtil::TemplateRecordUtil(QObject *parent)
    : QObject(parent)
{
    // A new print or another account: page 1 again; the date range stays.
    eventBus().on<PrintRecordRefreshEvent>(this, [this](const PrintRecordRefreshEvent &) { onRefresh(); });
    eventBus().on<UserChangeEvent>(this, [this](const UserChangeEvent &) { onRefresh(); });
    // A change of unit rebuilds the page from the records already held, without a query.
    eventBus().on<UnitChangeEvent>(this, [this](const UnitChangeEvent &) { updateUI(); });
}

bool TemplateRecordUtil::loadData()
{
    return loadTemplateData();
}

bool TemplateRecordUtil::loadTemplateData()
{
    _loading = true;
    DbTemplateQuery query;
    query.record = true;
    query.timestamp_start = dayStart(_startDate);
    query.timestamp_end = dayStart(_endDate);
    // A database that cannot answer counts as one empty page.
    _pageCount = int(std::max<qint64>(1, CacheDBUtil::queryTemplateTotalPage(query)));
    _records = loadLocalTemplateData();
    _loading = false;
    // The counts come from the records just loaded and must be right before the rebuild callback
    // can read them.
    updateCheckCount();
    updateUI();
    return true;
}

QList<TemplateBean> TemplateRecordUtil::loadLocalTemplateData() const
{
    DbTemplateQuery query;
    query.record = true;
    query.timestamp_start = dayStart(_startDate);
    query.timestamp_end = dayStart(_endDate);
    return CacheDBUtil::queryTemplates(qint64(_pageNumber - 1) * pageSize, query);
}

bool TemplateRecordUtil::onRefresh()
{
    _pageNumber = 1;
    return loadData();
}

bool TemplateRecordUtil::onSearchBarRefresh()
{
    return loadData();
}

bool TemplateRecordUtil::onPageChange(int index)
{
    // Index 2 on the bar becomes page 3. The first updateUI still finds the old records; loadData
    // replaces them and updates again.
    _pageNumber = index + 1;
    updateUI();
    return loadData();
}

void TemplateRecordUtil::updateCheckCount()
{
    _selectedCount = 0;
    _allSelected = false;
    // Without this return an empty page would count as all selected, since 0 equals 0.
    if (_records.isEmpty())
        return;
    _selectedCount = int(
        std::count_if(_records.cbegin(), _records.cend(), [](const TemplateBean &record) { return record.selected; }));
    _allSelected = _selectedCount == _records.size();
}

void TemplateRecordUtil::onCheckOne(int index)
{
    if (index < 0 || index >= _records.size())
        return;
    _records[index].selected = !_records[index].selected;
    updateCheckCount();
    updateUI();
}

void TemplateRecordUtil::onCheckAll()
{
    if (_records.isEmpty()) {
        BWDialogHelper::showToast(translate("empty_record"));
        return;
    }
    // With 3 of 8 chosen the flag is false, so a press chooses all 8 and the next one clears them.
    _allSelected = !_allSelected;
    for (TemplateBean &record : _records)
        record.selected = _allSelected;
    updateCheckCount();
    updateUI();
}

void TemplateRecordUtil::onDeleteOne(int index)
{
    if (index < 0 || index >= _records.size())
        return;
    // A copy, because a load while the question is open replaces the list.
    const TemplateBean record = _records.at(index);
    askDelete("template_delete", "dialog_delete_record", *this, [this, record] {
        if (!deleteRecord(record))
            return;
        BWDialogHelper::showToast(translate("success_delete"));
        // The list still holds the deleted record here, so a size of 1 means that nothing is left
        // on the page.
        deleteRefresh(_records.size() == 1);
    });
}

void TemplateRecordUtil::onDeleteSome()
{
    // The records chosen when the question is asked: the page may load again under it (a new
    // print), and the answer is about these.
    QList<TemplateBean> chosen;
    for (const TemplateBean &record : std::as_const(_records)) {
        if (record.selected)
            chosen.append(record);
    }
    if (chosen.isEmpty())
        return;
    const bool wholePage = chosen.size() == _records.size();
    askDelete("template_delete", "dialog_delete_record", *this, [this, chosen, wholePage] {
        int failed = 0;
        for (const TemplateBean &record : chosen) {
            if (!deleteRecord(record))
                ++failed;
        }
        // Records that stay are said so, never reported as deleted.
        if (failed > 0)
            BWDialogHelper::showToast(translate(QStringLiteral("failure_delete_records"), {QString::number(failed)}));
        else
            BWDialogHelper::showToast(translate("success_delete"));
        // The page counts as emptied only if all its records were chosen and none failed: 8 of 8
        // with one failure stays on the page.
        deleteRefresh(wholePage && failed == 0);
    });
}

void TemplateRecordUtil::deleteRefresh(bool emptiedPage)
{
    if (_pageCount == 1 || _pageNumber == 1) {
        onRefresh();
        return;
    }
    // Page 1 has returned above, so the number cannot fall below 1: an emptied page 3 becomes page
    // 2, while a page with records left loads again in place.
    if (emptiedPage)
        _pageNumber -= 1;
    loadData();
}

void TemplateRecordUtil::onDate(QWidget *box)
{
    _dateDialogOpen = true;
    updateUI();
    DateDialogOptions options;
    options.targetContext = box;
    options.single = false;
    options.startTime = _startDate.value_or(QString());
    options.endTime = _endDate.value_or(QString());
    options.usePenetrate = true;
    // Closing the calendar and answering it are handled apart: this only resets the open flag, and
    // the dates change below only when a range came back.
    options.onDismiss = [self = QPointer<TemplateRecordUtil>(this)] {
        if (!self)
            return;
        self->_dateDialogOpen = false;
        self->updateUI();
    };
    whenAnswered(showDateDialog(std::move(options)), *this, [this](std::optional<DateDialogResult> range) {
        if (!range)
            return;
        const QString format = QStringLiteral("yyyy-MM-dd");
        // Each end is taken only if valid, so choosing one end alone keeps the earlier date of the
        // other.
        if (range->start.isValid())
            _startDate = range->start.toString(format);
        if (range->end.isValid())
            _endDate = range->end.toString(format);
        updateUI();
        onRefresh();
    });
}

void TemplateRecordUtil::onDateClear()
{
    _startDate.reset();
    _endDate.reset();
    updateUI();
    onRefresh();
}

bool TemplateRecordUtil::checkFileError(const TemplateBean &record)
{
    return TemplateFileError::check(record, *this, [this] { onRefresh(); });
}

void TemplateRecordUtil::onTapScene(int index)
{
    if (index < 0 || index >= _records.size())
        return;
    const TemplateBean &record = _records.at(index);
    if (checkFileError(record))
        return;
    // A new, unsaved label: linked neither to the record nor to any saved or cloud template.
    TemplateBean design = record.copyNew();
    // With no row id and no path, a save writes its own file and adds a row instead of changing
    // the record's; with no cloud id there is no cloud template to copy.
    design.db_id.clear();
    design.db_filePath.clear();
    design.id.clear();
    design.printRecord = false;
    MainLogic::openTemplate(std::move(design));
}

void TemplateRecordUtil::updateUI()
{
    // Loads may run before the page has set its callback.
    if (_rebuild)
        _rebuild();
}
