#pragma once
// The feedback records tab: one card per message of the current page with the page bar under
// them; signed out, the sign-in page; without messages, the empty page (saying so while loading).

#include "SceneEmptyPage.h"
#include <QList>
#include <QScrollArea>
#include <QWidget>

class BWNumberPagination;
class FeedbackRecordCell;
class FeedbackRecordUtil;
class QScrollArea;
class SceneEmptyPage;
class QStackedWidget;
class QVBoxLayout;

class FeedbackRecordPage : public QWidget
{
    Q_OBJECT

public:
    explicit FeedbackRecordPage(FeedbackRecordUtil *util, QWidget *parent = nullptr);

    QWidget *shownPage() const;
    QWidget *signedOutPage() const { return _signedOut; }
    SceneEmptyPage *emptyPage() const { return _empty; }
    QWidget *listPage() const { return _list; }
    const QList<FeedbackRecordCell *> &cells() const { return _cells; }
    BWNumberPagination *pagination() const { return _pagination; }

private:
    void refresh();
    void rebuildCells();

    FeedbackRecordUtil *_util;
    QStackedWidget *_stack;
    QWidget *_signedOut;
    SceneEmptyPage *_empty;
    QScrollArea *_list;
    QVBoxLayout *_cellColumn;
    BWNumberPagination *_pagination;
    QList<FeedbackRecordCell *> _cells;
    int _shownGeneration = -1;
};
