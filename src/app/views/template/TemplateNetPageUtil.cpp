/*
 * Asks the service for one page of cloud templates and replaces the list with the answer. Paging
 * and the bar's refresh go through underLoading to loadData, which stops early while a search
 * still waits for its keyword. loadTemplateData then takes a new request number before anything
 * else, so that only the newest reply touches the templates, the page count and the loading flag.
 */
#include "TemplateNetPageUtil.h"

#include "AppEvents.h"
#include "Dialogs.h"
#include "NetClient.h"
#include "ServiceApi.h"
#include "TemplateListBeans.h"
#include "UserUtil.h"

#include <QPointer>
#include <QPromise>

#include <algorithm>

namespace {

// The list is held weakly, since it may be gone when the loading view asks for the work. In that
// case, or when no result value came, the future yields false.
QFuture<bool> underLoading(const QPointer<TemplateNetPageUtil> &list)
{
    return showLoading<bool>([list] { return list ? list->loadData() : QtFuture::makeReadyFuture(false); })
        .then(QtFuture::Launch::Sync, [](const BWLoadingResult<bool> &result) { return result.value.value_or(false); });
}

} // namespace

TemplateNetPageUtil::TemplateNetPageUtil(TemplateNetPageType type, bool search, QObject *parent)
    : TemplateListPageUtil(::pageTypeName(type), search, parent)
{
    listen<SearchBarGridTemplateNetEvent>([this](const auto &event) { takeGrid(event.pageType, event.grid); });
    listen<SearchBarRefreshTemplateNetEvent>([this](const auto &event) {
        // A search's result list ignores this event: TemplateNetSearchUtil reloads it directly
        // when there is a keyword.
        if (event.pageType == pageTypeName() && !isSearch())
            onSearchBarRefresh();
    });
    listen<TemplateNetDeleteEvent>([this](const auto &) { onTemplateDeleted(); });
    listen<TemplateNetRefreshEvent>([this](const auto &) { onRefresh(); });
    listen<UserChangeEvent>([this](const auto &) { onRefresh(); });
    listen<UnitChangeEvent>([this](const auto &) { updateUI(); });
}

QFuture<bool> TemplateNetPageUtil::loadData()
{
    if (waitsForKeyword())
        return QtFuture::makeReadyFuture(false);
    return loadTemplateData();
}

QFuture<bool> TemplateNetPageUtil::loadTemplateData()
{
    // Whatever is still on its way answers an older question.
    const quint64 request = m_requests.next();
    if (!UserUtil::isLogin()) {
        m_loading = false;
        // Signed out, nothing is sent, yet the number taken above still outdates earlier requests,
        // so a late reply cannot refill the emptied list.
        m_templates.clear();
        updateUI();
        return QtFuture::makeReadyFuture(true);
    }
    m_loading = true;
    // Only an empty list is redrawn to show the loading; a filled one keeps its rows until the
    // reply comes.
    if (m_templates.isEmpty())
        updateUI();
    // The answer comes also when the list has gone meanwhile, so that a loading view waiting for
    // it always closes.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> answered = promise->future();
    netClient().send<TemplatePageBean>(
        ServiceApi::templateMyself(m_page, m_keyword), &TemplatePageBean::fromJson, nullptr,
        [list = QPointer<TemplateNetPageUtil>(this), request, promise](std::optional<TemplatePageBean> reply) {
            if (list && list->m_requests.isLatest(request)) {
                list->m_loading = false;
                list->m_templates.clear();
                // Without a reply the list stays empty with one page. A reply whose total_page is
                // 0 also counts as one page.
                if (reply) {
                    list->m_totalPage = std::max(1, reply->total_page);
                    for (TemplateBean &record : reply->list)
                        list->m_templates.append(std::make_shared<TemplateBean>(std::move(record)));
                } else {
                    list->m_totalPage = 1;
                }
                list->updateUI();
            }
            // True means answered, not succeeded: it is also given for a failed request and for an
            // outdated reply.
            promise->addResult(true);
            promise->finish();
        });
    return answered;
}

void TemplateNetPageUtil::onPageChange(int index)
{
    // The pager counts from 0 and the service from 1: index 2 asks for page 3.
    m_page = index + 1;
    updateUI();
    underLoading(this);
}

QFuture<bool> TemplateNetPageUtil::onSearchBarRefresh()
{
    return underLoading(this);
}

QFuture<bool> TemplateNetPageUtil::onRefreshUnderLoading()
{
    m_page = 1;
    return underLoading(this);
}

void TemplateNetPageUtil::onTapScene(std::shared_ptr<TemplateBean> record)
{
    openInTab(*record);
}

void TemplateNetPageUtil::onMore(QWidget *more, std::shared_ptr<TemplateBean> record)
{
    showMenu(more, std::move(record), {.showDownload = true, .showOpenFilePath = false});
}
