#include "TemplateLocalPageUtil.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "design/dialog/BWDialogHelper.h"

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
        for (const std::shared_ptr<TemplateBean> &shown : std::as_const(m_templates)) {
            if (!shown->db_id.isEmpty() && shown->db_id == event.templateRecord.db_id) {
                shown->id = event.templateRecord.id;
                changed = true;
            }
        }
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
    m_totalPage = int(std::max<qint64>(1, CacheDBUtil::queryTemplateTotalPage({.title = m_keyword})));
    for (TemplateBean &record : loadLocalTemplateData())
        m_templates.append(std::make_shared<TemplateBean>(std::move(record)));
    m_loading = false;
    updateUI();
    return true;
}

QList<TemplateBean> TemplateLocalPageUtil::loadLocalTemplateData() const
{
    return CacheDBUtil::queryTemplates(qint64(m_page - 1) * pageSize, {.title = m_keyword});
}

bool TemplateLocalPageUtil::onSearchBarRefresh()
{
    return loadData().result();
}

void TemplateLocalPageUtil::onTapScene(std::shared_ptr<TemplateBean> record)
{
    if (checkFileError(*record))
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
    if (!record.localFileError)
        return false;
    // A file that is there but cannot be read (damaged, locked, not yet downloaded by a sync
    // service) is the user's: it is never offered for deletion as lost.
    if (!CacheHelper::fileMissing(record.db_filePath)) {
        BWMessageAlertOptions options;
        options.hideNegative = true;
        BWDialogHelper::showMessageAlertDialog(translate("dialog_template_unreadable_tip"), translate("generic_sure"),
                                               translate("dialog_template_unavailable"), options);
        return true;
    }
    TemplateMoreDialog::askDelete("dialog_template_unavailable", translate("dialog_template_unavailable_tip"))
        .then(QCoreApplication::instance(),
              [rowId = record.db_id, path = record.db_filePath](bool yes) {
                  if (!yes)
                      return;
                  // Only the row goes: a file found at the path by now is the user's again.
                  if (CacheHelper::fileMissing(path))
                      CacheDBUtil::deleteTemplate(rowId, QString());
                  eventBus().fire(TemplateLocalRefreshEvent{});
              });
    return true;
}
