#pragma once
// A template list under its search bar, what the home tab's and the open dialog's list pages
// share: the view of the search results while a keyword is submitted, else the view of the page's
// own list, which keeps its page meanwhile. Made, it loads page 1 of its own list; gone, its
// controllers stop hearing the bus.

#include "TemplateListSearchUtil.h"
#include "TemplateListWidget.h"

#include <QWidget>

class QStackedWidget;

class TemplateListPanel : public QWidget
{
    Q_OBJECT

public:
    ~TemplateListPanel() override;

    TemplateListSearchUtil *searchUtil() const { return m_search; }
    TemplateListPageUtil *pageUtil() const { return m_own; }
    // The list view shown now: the search results' or the page's own.
    TemplateListWidget *shownList() const;
    TemplateListWidget *ownList() const { return m_ownList; }
    TemplateListWidget *resultsList() const { return m_results; }
    QWidget *bar() const { return m_bar; }

protected:
    // Takes both controllers.
    TemplateListPanel(TemplateListSearchUtil *search, TemplateListPageUtil *own, QWidget *parent);
    // Places the bar above the two list views and loads page 1; the subclasses call it once made.
    void start(QWidget *bar, TemplateListWidget *ownList, TemplateListWidget *results);
    // The bar shows the switch's look again.
    virtual void updateBar() = 0;
    // `fresh` takes the old bar's place; the old one goes once control is back in the event loop.
    void replaceBar(QWidget *fresh);

private:
    void showChosen();

    TemplateListSearchUtil *m_search;
    TemplateListPageUtil *m_own;
    QWidget *m_bar = nullptr;
    QStackedWidget *m_lists = nullptr;
    TemplateListWidget *m_ownList = nullptr;
    TemplateListWidget *m_results = nullptr;
};
