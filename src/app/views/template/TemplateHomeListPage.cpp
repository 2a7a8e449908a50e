#include "TemplateHomeListPage.h"

#include "SceneNavBar.h"

SceneNavBar *TemplateHomeListPage::navBar() const
{
    return static_cast<SceneNavBar *>(bar());
}

void TemplateHomeListPage::startWith(std::function<void()> onClear, TemplateListWidget *ownList,
                                     TemplateListWidget *results)
{
    TemplateListSearchUtil *search = searchUtil();
    const bool showClear = bool(onClear);
    auto *bar = new SceneNavBar({.grid = search->grid(),
                                 .text = search->textController(),
                                 .focus = search->focusNode(),
                                 .showClear = showClear,
                                 .onClear = std::move(onClear),
                                 .onRefresh = [search] { search->onRefresh(); },
                                 .onSwitch = [search](bool grid) { search->onSwitch(grid); },
                                 .onSearch = [search](const QString &text) { search->onSearch(text); }});
    start(bar, ownList, results);
}

void TemplateHomeListPage::updateBar()
{
    navBar()->setGrid(searchUtil()->grid());
}
