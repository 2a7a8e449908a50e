#pragma once
// The two pages of the open dialog: the cloud list and the local list, each of page type "open"
// under the dialog's own bar (title, refresh, grid or list, search; no delete-all). A click on a
// template closes the dialog before the template opens.

#include "TemplateListPanel.h"

class TemplateOpenNavBar;

class TemplateOpenListPage : public TemplateListPanel
{
    Q_OBJECT

public:
    TemplateOpenNavBar *navBar() const;

protected:
    TemplateOpenListPage(TemplateListSearchUtil *search, TemplateListPageUtil *own, QWidget *parent);
    void startWith(const QString &title, TemplateListWidget *ownList, TemplateListWidget *results);
    void updateBar() override;
};

class TemplateOpenLocalPage : public TemplateOpenListPage
{
    Q_OBJECT

public:
    explicit TemplateOpenLocalPage(QWidget *parent = nullptr);
};

class TemplateOpenNetPage : public TemplateOpenListPage
{
    Q_OBJECT

public:
    explicit TemplateOpenNetPage(QWidget *parent = nullptr);
};
