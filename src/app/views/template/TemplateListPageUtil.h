#pragma once
// One paged list of templates (eight a page, pages from 1), what the local and the cloud lists
// share: the page shown, the page count, the grid or list look, the keyword, the item menu's
// highlight and the rules by which the bus events move the page. The list view shows it and
// rebuilds on uiChanged.

#include "EventBus.h"
#include "TemplateBean.h"
#include "TemplateMoreDialog.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

class TemplateListPageUtil : public QObject
{
    Q_OBJECT

public:
    static constexpr int pageSize = 8;

    TemplateListPageUtil(QString pageTypeName, bool search, QObject *parent = nullptr);

    const QString &pageTypeName() const { return m_pageTypeName; }
    bool isSearch() const { return m_search; }
    bool inOpenDialog() const;
    int page() const { return m_page; }
    int totalPage() const { return m_totalPage; }
    bool loading() const { return m_loading; }
    bool grid() const { return m_grid; }
    const QString &keyword() const { return m_keyword; }
    void setKeyword(const QString &keyword) { m_keyword = keyword; }
    const QList<std::shared_ptr<TemplateBean>> &templates() const { return m_templates; }
    // Empties the page without a rebuild.
    void clearTemplates() { m_templates.clear(); }
    // The list of a search while no keyword is submitted: it has nothing to ask for (the events
    // that reload every list would otherwise load all templates into a list nobody sees).
    bool waitsForKeyword() const { return m_search && m_keyword.isEmpty(); }

    // Page 1 again.
    QFuture<bool> onRefresh();
    // The current page again; the answer comes once the page is shown.
    virtual QFuture<bool> loadData() = 0;
    // `index` counts from 0, as the page-number bar does.
    virtual void onPageChange(int index);
    virtual void onTapScene(std::shared_ptr<TemplateBean> record) = 0;
    virtual void onMore(QWidget *more, std::shared_ptr<TemplateBean> record) = 0;

    void updateUI();
    // Stops hearing the bus.
    void dispose();

signals:
    void uiChanged();

protected:
    template<class Event>
    void listen(std::function<void(const Event &)> handler)
    {
        m_subscriptions.push_back(eventBus().on<Event>(this, std::move(handler)));
    }

    void takeGrid(const QString &pageTypeName, bool grid);
    // A template of this kind was deleted through its item menu: the page it was on again, or the
    // one before when it was the page's only template.
    void onTemplateDeleted();
    // Closes the open dialog first when the list is in it, then opens a copy of the template in
    // its tab, or in a new one.
    void openInTab(const TemplateBean &record);
    // The item menu on the cell's more button; the cell is highlighted while it shows.
    void showMenu(QWidget *more, std::shared_ptr<TemplateBean> record, TemplateMoreOptions options);

    int m_page = 1;
    int m_totalPage = 1;
    bool m_loading = false;
    bool m_grid = true;
    QString m_keyword;
    QList<std::shared_ptr<TemplateBean>> m_templates;

private:
    QString m_pageTypeName;
    bool m_search;
    std::vector<EventSubscription> m_subscriptions;
};
