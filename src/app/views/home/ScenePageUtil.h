#pragma once
// The loader of one list of the public library: the templates of one classification, or of the
// library's search, a page of eight at a time, with its page, its view mode and the first-page
// cache of the classification the library shows first. Its view (SceneListWidget) rebuilds when
// the loader says so. Only the reply to its latest request is shown.

#include "EventBus.h"
#include "LatestRequest.h"
#include "TemplateBean.h"
#include "TemplateListBeans.h"

#include <QFuture>
#include <QObject>

#include <functional>
#include <optional>

class ScenePageUtil : public QObject
{
    Q_OBJECT

public:
    // An empty id with `search` is the search loader.
    explicit ScenePageUtil(const QString &classificationId, bool search = false, QObject *parent = nullptr);
    ~ScenePageUtil() override;

    // The first time the list is shown: page 1. False (and nothing sent) when it was loaded before.
    bool firstLoad();
    // Page 1 of the current keyword or classification.
    bool onRefresh();
    // The current page; false, without a request, when there is neither keyword nor classification.
    bool loadData();
    // The refresh button: the current page again, under the loading view.
    bool onSearchBarRefresh();
    // The page-number bar counts from 0.
    bool onPageChange(int index);
    // Opens a stamped copy of `record` in a new editor tab.
    static void onTapScene(const TemplateBean &record);
    void onClose();

    // The outcome of the last request (true when the service answered); finished while none is
    // outstanding.
    QFuture<bool> pending() const { return m_pending; }

    void setKeyword(const QString &keyword) { m_keyword = keyword; }
    void clearTemplates() { m_templates.clear(); }
    void setGrid(bool grid) { m_grid = grid; }
    // The view that shows the loader sets itself here each time it builds.
    void setRebuild(std::function<void()> rebuild) { m_rebuild = std::move(rebuild); }

    bool loaded() const { return m_loaded; }
    int pageNumber() const { return m_pageNumber; }
    int totalPages() const { return m_totalPages; }
    bool loading() const { return m_loading; }
    bool grid() const { return m_grid; }
    bool search() const { return m_search; }
    const QString &classificationId() const { return m_classificationId; }
    const QString &keyword() const { return m_keyword; }
    const QList<TemplateBean> &templates() const { return m_templates; }

private:
    // One request of the current page.
    void loadTemplateData();
    // Applies the answer to a request of `page` whole (nothing when the service did not answer).
    void takeReply(int page, const std::optional<TemplatePageBean> &answer);
    void loadUnderLoadingView();
    void rebuild() const;

    bool m_loaded = false;
    int m_pageNumber = 1;
    int m_totalPages = 1;
    bool m_loading = false;
    bool m_grid = true;
    bool m_search = false;
    QString m_classificationId;
    QString m_keyword;
    QList<TemplateBean> m_templates;
    std::function<void()> m_rebuild;
    QList<EventSubscription> m_subscriptions;
    LatestRequest m_requests;
    QFuture<bool> m_pending = QtFuture::makeReadyFuture(false);
};
