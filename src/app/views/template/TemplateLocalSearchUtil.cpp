/*
 * Turns the actions of a local list's search bar into a reload of its own results or an event on
 * the bus. A refresh with a keyword reloads the result list directly; a refresh without one, and
 * each grid switch, go out as an event carrying the page type. Clearing keeps a fixed order:
 * refuse while a tab is open, ask, delete, then announce the change.
 */
#include "TemplateLocalSearchUtil.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "CacheDBUtil.h"
#include "EditorTab.h"
#include "MainLogic.h"
#include "TemplateMoreDialog.h"
#include "design/dialog/BWDialogHelper.h"

#include <QCoreApplication>

TemplateLocalSearchUtil::TemplateLocalSearchUtil(TemplateLocalPageType type, QObject *parent)
    : TemplateListSearchUtil(::pageTypeName(type), new TemplateLocalPageUtil(type, true), parent)
{}

void TemplateLocalSearchUtil::onRefresh()
{
    if (!keyword().isEmpty()) {
        pageUtil()->onRefresh();
        return;
    }
    eventBus().fire(SearchBarRefreshTemplateLocalEvent{pageTypeName()});
}

void TemplateLocalSearchUtil::reloadResults()
{
    pageUtil()->onRefresh();
}

void TemplateLocalSearchUtil::fireGrid(bool grid)
{
    eventBus().fire(SearchBarGridTemplateLocalEvent{pageTypeName(), grid});
}

bool TemplateLocalSearchUtil::checkOpen()
{
    // One tab with a row in the local table is enough: the loop stops at the first, so a single
    // toast is shown.
    for (const EditorTab *tab : MainLogic::getAllTemplates()) {
        const TemplateBean &record = tab->record();
        // A library template's id is not the id of the user's copy of it.
        if (!CacheDBUtil::queryOneTemplate(record.ownCloudId(), record.db_id))
            continue;
        BWDialogHelper::showToast(translate("hint_template_open_close"));
        return true;
    }
    return false;
}

void TemplateLocalSearchUtil::onClear()
{
    if (checkOpen())
        return;
    // Templates saved while signed out and not yet in the cloud exist nowhere else: say so.
    const qint64 unsent = CacheDBUtil::countDeletablePendingUploads();
    const QString question = unsent > 0 ? translate(QStringLiteral("dialog_template_clear_unsent"), {QString::number(unsent)})
                                        : translate("dialog_template_clear_tip");
    // The answer comes later, so the continuation is bound to the application object and captures
    // nothing of this one, which may be gone by then.
    TemplateMoreDialog::askDelete("dialog_template_clear", question)
        .then(QCoreApplication::instance(), [](bool yes) {
            if (!yes)
                return;
            if (!CacheDBUtil::deleteTemplates()) {
                BWDialogHelper::showToast(translate("failure_clear"));
                return;
            }
            // Reached only after the deletion succeeded; a failed one leaves above with its own
            // toast and fires nothing.
            eventBus().fire(TemplateLocalRefreshEvent{});
            BWDialogHelper::showToast(translate("success_clear"));
        });
}
