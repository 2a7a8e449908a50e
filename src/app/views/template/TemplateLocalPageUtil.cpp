#include "TemplateLocalPageUtil.h"

#include "AppEvents.h"
#include "CacheDBUtil.h"
#include "CacheUtil.h"
#include "MainLogic.h"
#include "TemplateFileError.h"
#include "TemplateUtil.h"

#include <QCoreApplication>

#include <algorithm>

TemplateLocalPageUtil::TemplateLocalPageUtil(TemplateLocalPageType type, bool search, QObject *parent)
    : TemplateListPageUtil(::pageTypeName(type), search, parent)
{
    listen<SearchBarGridTemplateLocalEvent>([this](const auto &event) { takeGrid(event.pageType, event.grid); });
    listen<SearchBarRefreshTemplateLocalEvent>([this](const auto &event) {
        if (event.pageType == pageTypeName() && !isSearch())
            onSearchBarRefresh();
    });
    listen<TemplateUtilLocalRefreshEvent>([this](const auto &event) {
        bool changed = false;
        for (const std::shared_ptr<TemplateBean> &shown : std::as_const(m_templates))
            changed = TemplateUtil::takeUpload(*shown, event.templateRecord) || changed;
        if (changed)
            updateUI();
    });
    listen<TemplateLocalDeleteEvent>([this](const auto &) { onTemplateDeleted(); });
    listen<TemplateLocalRefreshEvent>([this](const auto &) { onRefresh(); });
    listen<UserChangeEvent>([this](const auto &) { onRefresh(); });
    listen<UnitChangeEvent>([this](const auto &) { updateUI(); });
}

QFuture<bool> TemplateLocalPageUtil::loadData()
{
    if (waitsForKeyword())
        return QtFuture::makeReadyFuture(false);
    return QtFuture::makeReadyFuture(loadTemplateData());
}

bool TemplateLocalPageUtil::loadTemplateData()
{
    m_loading = true;
    m_templates.clear();
    // A failed count answers -1: the page then shows one (empty) page.
    m_totalPage = int(std::max<qint64>(1, CacheDBUtil::queryTemplateTotalPage(query())));
    for (TemplateBean &record : loadLocalTemplateData())
        m_templates.append(std::make_shared<TemplateBean>(std::move(record)));
    m_loading = false;
    updateUI();
    return true;
}

QList<TemplateBean> TemplateLocalPageUtil::loadLocalTemplateData() const
{
    return CacheDBUtil::queryTemplates(qint64(m_page - 1) * pageSize, query());
}

DbTemplateQuery TemplateLocalPageUtil::query() const
{
    // A number finds the sizes as the cells write them, in the unit chosen now.
    return {.title = m_keyword, .shownUnit = CacheUtil::getUnit()};
}

bool TemplateLocalPageUtil::onSearchBarRefresh()
{
    return loadData().result();
}

void TemplateLocalPageUtil::onTapScene(std::shared_ptr<TemplateBean> record)
{
    // A file that cannot open says so before the open dialog would close: the dialog stays.
    if (checkFileError(*record) || (!MainLogic::getTemplateWidget(*record) && TemplateFileError::refusesToOpen(*record)))
        return;
    openInTab(*record);
}

void TemplateLocalPageUtil::onMore(QWidget *more, std::shared_ptr<TemplateBean> record)
{
    if (checkFileError(*record))
        return;
    showMenu(more, std::move(record), {.showDownload = false, .showOpenFilePath = true});
}

bool TemplateLocalPageUtil::checkFileError(const TemplateBean &record)
{
    return TemplateFileError::check(record, *QCoreApplication::instance(),
                                    [] { eventBus().fire(TemplateLocalRefreshEvent{}); });
}
