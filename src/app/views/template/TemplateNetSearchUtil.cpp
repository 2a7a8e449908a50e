/*
 * Reloads the bar's own result list on a refresh with a keyword; a refresh without one, and each
 * grid switch, go out on the bus with the page type.
 */
#include "TemplateNetSearchUtil.h"

#include "AppEvents.h"

// m_results is the result list handed to the base, kept under its exact type because
// onRefreshUnderLoading is declared there.
TemplateNetSearchUtil::TemplateNetSearchUtil(TemplateNetPageType type, QObject *parent)
    : TemplateListSearchUtil(::pageTypeName(type), new TemplateNetPageUtil(type, true), parent)
    , m_results(static_cast<TemplateNetPageUtil *>(pageUtil()))
{}

void TemplateNetSearchUtil::onRefresh()
{
    if (!keyword().isEmpty()) {
        reloadResults();
        return;
    }
    eventBus().fire(SearchBarRefreshTemplateNetEvent{pageTypeName()});
}

void TemplateNetSearchUtil::reloadResults()
{
    m_results->onRefreshUnderLoading();
}

void TemplateNetSearchUtil::fireGrid(bool grid)
{
    eventBus().fire(SearchBarGridTemplateNetEvent{pageTypeName(), grid});
}
