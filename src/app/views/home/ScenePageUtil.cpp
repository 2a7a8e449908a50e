/*
 * Loads one paged template list and tells its view when to rebuild. Each request goes out through
 * loadTemplateData, which numbers it; the latest one's reply goes through takeReply, which stores
 * the list and rebuilds, before the pending future finishes. Bus events drive it too: grid and
 * unit changes only rebuild, while the two refresh events ask for the current page again. The
 * subscriptions capture the loader, so onClose must cancel them before it is destroyed.
 */
#include "ScenePageUtil.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "Dialogs.h"
#include "MainLogic.h"
#include "NetClient.h"
#include "ServiceApi.h"
#include "TemplateListBeans.h"
#include "TimeUtil.h"

#include <QPointer>
#include <QPromise>

ScenePageUtil::ScenePageUtil(const QString &classificationId, bool search, QObject *parent)
    : QObject(parent)
    , m_search(search)
    , m_classificationId(classificationId)
{
    // The cached first page fills the list before any reply, and loadTemplateData then skips its
    // early rebuild.
    if (!m_classificationId.isEmpty() && m_classificationId == CacheUtil::getSceneFirst())
        m_templates = CacheUtil::getSceneFirstTemplates();
    EventBus &bus = eventBus();
    m_subscriptions.append(bus.on<SearchBarGridSceneEvent>(this, [this](const SearchBarGridSceneEvent &event) {
        if (event.grid == m_grid)
            return;
        m_grid = event.grid;
        rebuild();
    }));
    m_subscriptions.append(bus.on<SearchBarSearchSceneEvent>(this, [this](const SearchBarSearchSceneEvent &) {
        if (!m_keyword.isEmpty())
            onSearchBarRefresh();
    }));
    m_subscriptions.append(bus.on<SearchBarRefreshSceneEvent>(this, [this](const SearchBarRefreshSceneEvent &event) {
        if (event.classificationId == m_classificationId)
            onSearchBarRefresh();
    }));
    m_subscriptions.append(bus.on<UnitChangeEvent>(this, [this](const UnitChangeEvent &) { rebuild(); }));
}

ScenePageUtil::~ScenePageUtil()
{
    onClose();
}

bool ScenePageUtil::firstLoad()
{
    if (m_loaded)
        return false;
    // Set before the answer is known, so a failed first load is not repeated by showing the list
    // again.
    m_loaded = true;
    return onRefresh();
}

bool ScenePageUtil::onRefresh()
{
    m_pageNumber = 1;
    return loadData();
}

bool ScenePageUtil::loadData()
{
    if (m_keyword.isEmpty() && m_classificationId.isEmpty())
        return false;
    loadTemplateData();
    return true;
}

bool ScenePageUtil::onSearchBarRefresh()
{
    loadUnderLoadingView();
    return true;
}

bool ScenePageUtil::onPageChange(int index)
{
    // The bar's index 2 is page 3. Marking the list loaded keeps a later firstLoad from going back
    // to page 1.
    m_pageNumber = index + 1;
    m_loaded = true;
    rebuild();
    loadUnderLoadingView();
    return true;
}

void ScenePageUtil::loadUnderLoadingView()
{
    showLoading<bool>([this] {
        loadData();
        return m_pending;
    });
}

void ScenePageUtil::loadTemplateData()
{
    // Shared because QPromise can only be moved, while `finish` is copied into the reply handler.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    m_pending = promise->future();
    m_loading = true;
    if (m_templates.isEmpty())
        rebuild();
    // Kept by value: m_pageNumber may have moved on by the time the reply comes, and takeReply
    // decides on caching by the page asked for.
    const int page = m_pageNumber;
    const quint64 request = m_requests.next();
    // A reply that comes after the loader is gone, or after a later request was sent, still ends
    // the loading view.
    auto finish = [promise](bool answered) {
        promise->addResult(answered);
        promise->finish();
    };
    auto answered = [self = QPointer<ScenePageUtil>(this), page, request, finish](std::optional<TemplatePageBean> answer) {
        // An outdated reply changes nothing here, so m_loading stays true until the latest request
        // is answered.
        if (self && self->m_requests.isLatest(request))
            self->takeReply(page, answer);
        finish(answer.has_value());
    };
    netClient().send<TemplatePageBean>(ServiceApi::templateQuery(page, m_classificationId, m_keyword),
                                       &TemplatePageBean::fromJson, nullptr, std::move(answered));
}

void ScenePageUtil::takeReply(int page, const std::optional<TemplatePageBean> &answer)
{
    m_loading = false;
    if (!answer) {
        m_totalPages = 1;
        m_templates.clear();
    } else {
        // An answer with 0 pages still counts as 1, so the total is never below the first page.
        m_totalPages = std::max(1, answer->total_page);
        m_templates = answer->list;
        if (page == 1 && !m_classificationId.isEmpty() && m_classificationId == CacheUtil::getSceneFirst())
            CacheUtil::setSceneFirstTemplates(answer->list);
    }
    rebuild();
}

void ScenePageUtil::onTapScene(const TemplateBean &record)
{
    MainLogic *logic = MainLogic::of();
    if (!logic)
        return;
    TemplateBean copy = record.copyNew();
    copy.openedAt = TimeUtil::now_timestamp();
    logic->addTemplateTab(copy);
}

void ScenePageUtil::onClose()
{
    // A second call finds an empty list and does nothing, so an explicit close before the
    // destructor is fine.
    for (EventSubscription &subscription : m_subscriptions)
        subscription.cancel();
    m_subscriptions.clear();
}

void ScenePageUtil::rebuild() const
{
    if (m_rebuild)
        m_rebuild();
}
