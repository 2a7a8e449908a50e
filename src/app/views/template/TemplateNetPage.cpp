/*
 * Joins two cloud lists of page type main, the page's own and the search bar's results, each shown
 * by its own widget.
 */
#include "TemplateNetPage.h"

#include "TemplateNetListWidget.h"
#include "TemplateNetSearchUtil.h"

TemplateNetPage::TemplateNetPage(QWidget *parent)
    : TemplateHomeListPage(new TemplateNetSearchUtil(TemplateNetPageType::main),
                           new TemplateNetPageUtil(TemplateNetPageType::main, false), parent)
{
    // Both casts rely on the page utils being created as TemplateNetPageUtil, here and in
    // TemplateNetSearchUtil.
    startWith({}, new TemplateNetListWidget(static_cast<TemplateNetPageUtil *>(pageUtil())),
              new TemplateNetListWidget(static_cast<TemplateNetPageUtil *>(searchUtil()->pageUtil())));
}
