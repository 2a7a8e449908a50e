#pragma once
// The print record list of the home tab: the title bar, the selection and date bar, the records of
// the current page (or the empty page) and the page-number bar from two pages on.

#include <QWidget>

class BWNumberPagination;
class TemplateRecordNavBar;
class TemplateRecordTopBar;
class TemplateRecordUtil;
class QVBoxLayout;

class TemplateRecordPage : public QWidget
{
    Q_OBJECT

public:
    explicit TemplateRecordPage(QWidget *parent = nullptr);

    TemplateRecordUtil *util() const { return _util; }
    TemplateRecordNavBar *navBar() const { return _navBar; }
    TemplateRecordTopBar *topBar() const { return _topBar; }
    // The empty page or the list of records.
    QWidget *content() const { return _content; }
    BWNumberPagination *pagination() const { return _pagination; }

private:
    TemplateRecordTopBar *makeTopBar();
    void rebuild();
    QWidget *recordList();

    TemplateRecordUtil *_util;
    TemplateRecordNavBar *_navBar;
    TemplateRecordTopBar *_topBar;
    QVBoxLayout *_column;
    QWidget *_content = nullptr;
    QWidget *_paginationRow;
    BWNumberPagination *_pagination;
};
