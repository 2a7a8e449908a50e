#include "TemplateHomeListPage.h"

#include "AppEvents.h"
#include "EventBus.h"
#include "SceneNavBar.h"

SceneNavBar *TemplateHomeListPage::navBar() const
{
    return static_cast<SceneNavBar *>(bar());
}

void TemplateHomeListPage::startWith(std::function<void()> onClear, TemplateListWidget *ownList,
                                     TemplateListWidget *results)
{
    m_onClear = std::move(onClear);
    start(makeBar(), ownList, results);
    eventBus().on<LanguageChangeEvent>(this, [this](const LanguageChangeEvent &) { replaceBar(makeBar()); });
}

SceneNavBar *TemplateHomeListPage::makeBar()
{
    TemplateListSearchUtil *search = searchUtil();
    return new SceneNavBar({.grid = search->grid(),
                            .text = search->textController(),
                            .focus = search->focusNode(),
                            .showClear = bool(m_onClear),
                            .onClear = m_onClear,
                            .onRefresh = [search] { search->onRefresh(); },
                            .onSwitch = [search](bool grid) { search->onSwitch(grid); },
                            .onSearch = [search](const QString &text) { search->onSearch(text); }});
}

void TemplateHomeListPage::updateBar()
{
    navBar()->setGrid(searchUtil()->grid());
}
