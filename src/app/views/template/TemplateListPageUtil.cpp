#include "TemplateListPageUtil.h"

#include "Dialogs.h"
#include "MainLogic.h"

#include <QPointer>

TemplateListPageUtil::TemplateListPageUtil(QString pageTypeName, bool search, QObject *parent)
    : QObject(parent)
    , m_pageTypeName(std::move(pageTypeName))
    , m_search(search)
{}

bool TemplateListPageUtil::inOpenDialog() const
{
    return m_pageTypeName == u"open";
}

QFuture<bool> TemplateListPageUtil::onRefresh()
{
    m_page = 1;
    return loadData();
}

void TemplateListPageUtil::onPageChange(int index)
{
    m_page = index + 1;
    updateUI();
    loadData();
}

void TemplateListPageUtil::updateUI()
{
    emit uiChanged();
}

void TemplateListPageUtil::dispose()
{
    for (EventSubscription &subscription : m_subscriptions)
        subscription.cancel();
    m_subscriptions.clear();
}

void TemplateListPageUtil::takeGrid(const QString &pageTypeName, bool grid)
{
    if (pageTypeName != m_pageTypeName || grid == m_grid)
        return;
    m_grid = grid;
    updateUI();
}

void TemplateListPageUtil::onTemplateDeleted()
{
    if (m_totalPage == 1 || m_page == 1) {
        onRefresh();
        return;
    }
    if (m_templates.size() == 1)
        --m_page;
    loadData();
}

void TemplateListPageUtil::openInTab(const TemplateBean &record)
{
    if (inOpenDialog())
        dismissTemplateOpenDialog();
    MainLogic::openTemplate(record.copyNew());
}

void TemplateListPageUtil::showMenu(QWidget *more, std::shared_ptr<TemplateBean> record, TemplateMoreOptions options)
{
    record->menuOpen = true;
    updateUI();
    showTemplateMoreDialog(
        more, inOpenDialog(),
        [list = QPointer<TemplateListPageUtil>(this), record] {
            record->menuOpen = false;
            if (list)
                list->updateUI();
        },
        record, options);
}
