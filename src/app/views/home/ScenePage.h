#pragma once
// The public template library of the home tab: the search bar, one tab per top-level
// classification (with its child buttons), each list loaded the first time it is shown, and the
// search across the whole library. It starts the first time it is shown and keeps its state while
// hidden.

#include "EventBus.h"
#include "SceneNavBar.h"
#include "ScenePageBean.h"
#include "SceneSearchUtil.h"
#include "SceneTabBar.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QStackedWidget;
class SceneListWidget;

class ScenePage : public QWidget
{
    Q_OBJECT

public:
    explicit ScenePage(QWidget *parent = nullptr);
    ~ScenePage() override;

    SceneSearchUtil &search() { return *m_search; }
    const std::vector<std::unique_ptr<ScenePageBean>> &tabs() const { return m_tabs; }
    int selectedTab() const { return m_selectedTab; }
    // The id of the visible list's classification; empty without tabs.
    QString nowClassification() const;

    SceneNavBar *navBar() const { return m_navBar; }
    SceneTabBar *tabBar() const { return m_tabBar; }
    // What is shown under the search bar: the search list, the empty page or the selected tab's page.
    QWidget *shownBody() const;
    SceneListWidget *searchList() const { return m_searchList; }

    // Selects a tab as a tap on it does.
    void selectTab(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void start();
    void loadData();
    void createScenes();
    void discardTabs();
    void buildNavBar();
    // Shows the page's state anew: the switch's mode and the body.
    void rebuild();

    std::unique_ptr<SceneSearchUtil> m_search;
    std::vector<std::unique_ptr<ScenePageBean>> m_tabs;
    int m_selectedTab = 0;
    bool m_started = false;
    EventSubscription m_subscription;

    QPointer<SceneNavBar> m_navBar;
    QPointer<SceneTabBar> m_tabBar;
    QStackedWidget *m_body;
    SceneListWidget *m_searchList;
    QWidget *m_empty;
    QWidget *m_tabsArea;
    QStackedWidget *m_tabPages;
};
