/*
 * Shows the print records in one column: title bar, top bar for dates and ticks, the content and a
 * pager. The page keeps no record data of its own; clicks go to TemplateRecordUtil, and the
 * rebuild callback set on it makes the page read the state back. rebuild then updates the top bar,
 * swaps the content and sets the pager. A language change also ends in rebuild, after the bars
 * have their new texts.
 */
#include "TemplateRecordPage.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "EventBus.h"
#include "SceneEmptyPage.h"
#include "SceneListCheckCell.h"
#include "TemplateRecordNavBar.h"
#include "TemplateRecordTopBar.h"
#include "TemplateRecordUtil.h"
#include "design/BWPageContent.h"
#include "design/BWTextStyle.h"
#include "design/pagination/BWNumberPagination.h"

#include <QVBoxLayout>

TemplateRecordPage::TemplateRecordPage(QWidget *parent)
    : QWidget(parent)
    , _util(new TemplateRecordUtil(this))
{
    fillBackground(this, Qt::white);
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    _navBar = new TemplateRecordNavBar(translate("print_records"), [this] { _util->onSearchBarRefresh(); });
    _column->addWidget(_navBar);
    _topBar = makeTopBar();
    _column->addWidget(_topBar);

    _paginationRow = new QWidget;
    auto *paging = new QVBoxLayout(_paginationRow);
    paging->setContentsMargins(0, 10, 0, 10);
    _pagination = new BWNumberPagination(1, 0, [this](int index) { _util->onPageChange(index); });
    paging->addWidget(_pagination);
    _column->addWidget(_paginationRow);

    // The page stays while the home tab shows another: its texts follow the language.
    eventBus().on<LanguageChangeEvent>(this, [this](const LanguageChangeEvent &) {
        _navBar->setTitle(translate("print_records"));
        TemplateRecordTopBar *fresh = makeTopBar();
        // The layout item handed back belongs to the caller and is deleted here; the old bar is a
        // separate object and goes below.
        delete _column->replaceWidget(_topBar, fresh);
        // The old bar is still a child of the page until deleteLater takes effect, so it is hidden
        // at once to keep it from showing beside the new one.
        _topBar->hide();
        _topBar->deleteLater();
        // Set before rebuild, which calls showState on _topBar; the new bar gets its dates and
        // tick count only there.
        _topBar = fresh;
        rebuild();
    });

    // Set before loadData, so that a rebuild asked for during the first load already reaches the
    // page.
    _util->setRebuild([this] { rebuild(); });
    _util->loadData();
}

// Used by the constructor and on a language change, so that a replaced bar has the same actions as
// the first.
TemplateRecordTopBar *TemplateRecordPage::makeTopBar()
{
    TemplateRecordTopBarActions actions;
    actions.onDeleteSome = [this] { _util->onDeleteSome(); };
    actions.onCheckAll = [this] { _util->onCheckAll(); };
    actions.onDateClear = [this] { _util->onDateClear(); };
    actions.onDate = [this](QWidget *box) { _util->onDate(box); };
    return new TemplateRecordTopBar(std::move(actions));
}

void TemplateRecordPage::rebuild()
{
    _topBar->showState(
        {_util->allSelected(), _util->selectedCount(), _util->startDate(), _util->endDate(), _util->dateDialogOpen()});
    // An empty list can mean that records are still loading or that there are none; only the text
    // tells them apart.
    QWidget *shown = _util->records().isEmpty()
                         ? new SceneEmptyPage(translate(_util->loading() ? "refresh_header_loading" : "empty_record"))
                         : recordList();
    // Position 2 is the place below the title bar (0) and the top bar (1), and above the pager
    // row.
    swapPageContent(_column, 2, _content, shown);
    // The util counts pages from 1 and the pager from 0: page 3 is passed as 2.
    _pagination->setPages(_util->pageCount(), _util->pageNumber() - 1);
    // With one page or none the whole row is hidden, so its margins take no space either.
    _paginationRow->setVisible(_util->pageCount() > 1);
}

QWidget *TemplateRecordPage::recordList()
{
    auto *list = new QWidget;
    fillBackground(list, Qt::white);
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(32, 0, 32, 0);
    rows->setSpacing(0);
    const QList<TemplateBean> &records = _util->records();
    for (int index = 0; index < records.size(); ++index) {
        const TemplateBean &record = records.at(index);
        SceneCheckCellInputs inputs;
        inputs.cover.bytes = record.editCoverData;
        inputs.cover.fileError = record.localFileError;
        inputs.title = record.title;
        inputs.time = record.displayTime;
        inputs.width = record.width;
        inputs.height = record.height;
        inputs.ticked = record.selected;
        // The callbacks carry the row's position, not the record, so they fit only while the
        // util's records keep the order this list was built from. A change of the records needs a
        // rebuild.
        inputs.onTap = [this, index] { _util->onTapScene(index); };
        inputs.onTick = [this, index] { _util->onCheckOne(index); };
        inputs.onDelete = [this, index] { _util->onDeleteOne(index); };
        rows->addWidget(new SceneListCheckCell(std::move(inputs)));
    }
    // Keeps a few rows together at the top instead of spreading them over the height.
    rows->addStretch(1);
    return verticalScroll(list);
}
