/*
 * Shows one of three stacked pages and keeps the message cards in step with the controller. The
 * controller calls refresh() through the callback set in the constructor; page clicks go the other
 * way, to onPageChange(). refresh() compares generation numbers: a new one means other messages
 * and therefore new cards, while the same one only lets the existing cards update themselves.
 */
#include "FeedbackRecordPage.h"

#include "AppTranslation.h"
#include "FeedbackRecordCell.h"
#include "FeedbackRecordUtil.h"
#include "FeedbackViews.h"
#include "SceneEmptyLoginPage.h"
#include "SceneEmptyPage.h"
#include "UserUtil.h"
#include "design/BWTextStyle.h"
#include "design/RetireWidget.h"
#include "design/pagination/BWNumberPagination.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

FeedbackRecordPage::FeedbackRecordPage(FeedbackRecordUtil *util, QWidget *parent)
    : QWidget(parent)
    , _util(util)
{
    _stack = FeedbackViews::pageStack(this);

    _signedOut = new SceneEmptyLoginPage(_stack);
    _stack->addWidget(_signedOut);
    _empty = new SceneEmptyPage(translate("empty_data"), false, _stack);
    _stack->addWidget(_empty);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(32, 32, 32, 0);
    column->setSpacing(0);
    auto *cells = new QWidget(content);
    _cellColumn = new QVBoxLayout(cells);
    _cellColumn->setContentsMargins(0, 0, 0, 0);
    _cellColumn->setSpacing(0);
    column->addWidget(cells);
    column->addSpacing(10);
    _pagination = new BWNumberPagination(
        1, 0, [this](int page) { _util->onPageChange(page); }, content);
    column->addWidget(_pagination);
    column->addSpacing(10);
    column->addSpacing(200);
    column->addStretch(1);
    _list = FeedbackViews::scrollArea(content, _stack);
    _stack->addWidget(_list);

    // This comes last because refresh() uses the stack, the card column and the page bar, which
    // must all exist by then.
    _util->setRebuild([this] { refresh(); });
    refresh();
}

QWidget *FeedbackRecordPage::shownPage() const
{
    return _stack->currentWidget();
}

void FeedbackRecordPage::refresh()
{
    if (_util->messages().isEmpty()) {
        // The controller's generation starts at 0 and counts up, so -1 matches none of its values
        // and the next messages are sure to get new cards.
        _shownGeneration = -1;
        rebuildCells();
        if (!UserUtil::isLogin()) {
            _stack->setCurrentWidget(_signedOut);
            return;
        }
        _empty->textLabel()->setText(translate(_util->loading() ? "refresh_header_loading" : "empty_data"));
        _stack->setCurrentWidget(_empty);
        return;
    }
    if (_shownGeneration != _util->generation()) {
        _shownGeneration = _util->generation();
        rebuildCells();
    } else {
        for (FeedbackRecordCell *cell : std::as_const(_cells))
            cell->refresh();
    }
    _pagination->setVisible(_util->totalPages() > 1);
    // The controller counts pages from 1 and the bar from 0: page 3 of 5 is passed as 5 and 2.
    _pagination->setPages(_util->totalPages(), _util->page() - 1);
    _stack->setCurrentWidget(_list);
}

// Each card is tied to a position in messages(), so a replaced list needs all its cards made
// again. With an empty list this just clears the column.
void FeedbackRecordPage::rebuildCells()
{
    for (FeedbackRecordCell *cell : std::as_const(_cells)) {
        _cellColumn->removeWidget(cell);
        retireWidget(cell);
    }
    _cells.clear();
    for (int i = 0; i < _util->messages().size(); ++i) {
        auto *cell = new FeedbackRecordCell(_util, i, _cellColumn->parentWidget());
        _cellColumn->addWidget(cell);
        _cells << cell;
    }
}
