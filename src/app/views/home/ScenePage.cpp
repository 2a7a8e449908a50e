/*
 * Connects the search state, the classification tabs and the stacked views that show them. The
 * first show event starts the page: it subscribes to language changes and loads the
 * classifications, from which createScenes() makes one tab and one page each. rebuild() then picks
 * what is visible from the search state and the tabs. A language change runs the loading again
 * with a new bar, while m_search lives as long as the page and carries text, focus and grid mode
 * across.
 */
#include "ScenePage.h"

#include "AppEvents.h"
#include "AppUtil.h"
#include "Dialogs.h"
#include "SceneCategoryPage.h"
#include "SceneEmptyPage.h"
#include "SceneListWidget.h"
#include "SceneNavBar.h"
#include "SceneTabBar.h"
#include "design/BWTextStyle.h"
#include "design/RetireWidget.h"

#include <QPromise>
#include <QStackedWidget>
#include <QVBoxLayout>

ScenePage::ScenePage(QWidget *parent)
    : QWidget(parent)
    , m_search(std::make_unique<SceneSearchUtil>())
    , m_body(new QStackedWidget(this))
{
    fillBackground(this, Qt::white);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Needs the column layout set above, because it inserts the bar through layout().
    buildNavBar();
    column->addWidget(m_body, 1);

    auto *searchArea = new QWidget(m_body);
    auto *searchColumn = new QVBoxLayout(searchArea);
    searchColumn->setContentsMargins(0, 16, 0, 0);
    m_searchList = new SceneListWidget(m_search->searchLoader(), searchArea);
    searchColumn->addWidget(m_searchList);
    // This must be the first widget added, since rebuild() selects the search area by index 0.
    m_body->addWidget(searchArea);

    m_empty = new SceneEmptyPage({}, false, m_body);
    m_body->addWidget(m_empty);

    m_tabsArea = new QWidget(m_body);
    auto *tabsColumn = new QVBoxLayout(m_tabsArea);
    tabsColumn->setContentsMargins(0, 0, 0, 0);
    tabsColumn->setSpacing(0);
    m_tabPages = new QStackedWidget(m_tabsArea);
    tabsColumn->addWidget(m_tabPages, 1);
    m_body->addWidget(m_tabsArea);
    m_body->setCurrentWidget(m_empty);
}

ScenePage::~ScenePage()
{
    m_search->close();
    // The handler made in start() captures this page, so its subscription ends here.
    m_subscription.cancel();
}

void ScenePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again each time the page returns to view; the flag keeps the start to one.
    if (!m_started)
        start();
}

void ScenePage::start()
{
    m_started = true;
    m_search->setRebuild([this] { rebuild(); });
    m_subscription = eventBus().on<LanguageChangeEvent>(this, [this](const LanguageChangeEvent &) {
        // The bar sets its hint and tooltips while it is built, so another language takes a new
        // bar.
        buildNavBar();
        loadData();
    });
    loadData();
}

void ScenePage::buildNavBar()
{
    SceneNavBarInputs inputs;
    inputs.grid = m_search->grid();
    inputs.text = m_search->text();
    inputs.focus = m_search->focus();
    // The classification is asked for at the moment of the tap, so a refresh goes to the list
    // visible then.
    inputs.onRefresh = [this] { m_search->onRefresh(nowClassification()); };
    inputs.onSwitch = [this](bool grid) { m_search->onSwitch(grid); };
    inputs.onSearch = [this](const QString &text) { m_search->onSearch(text); };
    auto *bar = new SceneNavBar(std::move(inputs), this);
    auto *column = static_cast<QVBoxLayout *>(layout());
    if (m_navBar) {
        column->removeWidget(m_navBar);
        // The bar may be where the tap that rebuilds came from.
        retireWidget(m_navBar);
    }
    m_navBar = bar;
    column->insertWidget(0, bar);
}

// Clears the tabs and shows the result at once, so nothing in the former language stays up during
// the loading. Fresh classifications are used directly, without the loading view.
void ScenePage::loadData()
{
    discardTabs();
    rebuild();
    if (AppUtil::isFresh(RemoteList::classifications)) {
        createScenes();
        return;
    }
    showLoading<bool>([this] {
        // QPromise can't be copied, so a shared pointer lets the callback keep it after this
        // function has returned its future. The tabs are created before the promise finishes, so
        // they are in place when the loading ends.
        auto promise = std::make_shared<QPromise<bool>>();
        promise->start();
        // The loading view ends also when the page went first.
        AppUtil::loadClassifications(nullptr, [page = QPointer<ScenePage>(this), promise] {
            if (page)
                page->createScenes();
            promise->addResult(true);
            promise->finish();
        });
        return promise->future();
    });
}

void ScenePage::discardTabs()
{
    // Pages first: they show the tabs' loaders.
    while (m_tabPages->count() > 0) {
        // Always takes index 0, as the remaining pages move down after each removal.
        // QStackedWidget doesn't delete a removed page, so it is retired by hand.
        QWidget *page = m_tabPages->widget(0);
        m_tabPages->removeWidget(page);
        retireWidget(page);
    }
    if (m_tabBar) {
        m_tabsArea->layout()->removeWidget(m_tabBar);
        retireWidget(m_tabBar);
    }
    // The selected index goes back to 0 with the tabs, since the next set may be shorter than the
    // old index.
    m_tabs.clear();
    m_selectedTab = 0;
}

void ScenePage::createScenes()
{
    // Two loads can both end here, for example after two quick language changes. Without clearing
    // again, the second would add its tabs to those of the first.
    discardTabs();
    const QList<ClassificationBean> &tree = AppUtil::classification_structures();
    QStringList titles;
    for (const ClassificationBean &classification : tree) {
        auto tab = std::make_unique<ScenePageBean>(classification, true, m_search->grid());
        // A tab with children has no loader of its own, so it gets a category page instead of a
        // plain list.
        if (tab->children().empty())
            m_tabPages->addWidget(new SceneListWidget(tab->loader(), m_tabPages));
        else
            m_tabPages->addWidget(new SceneCategoryPage(tab.get(), m_tabPages));
        titles.append(classification.name);
        // Every classification adds one page, one title and one tab, so one index fits all three.
        // The raw pointers given to the page stay valid, as moving the unique_ptr doesn't move the
        // tab itself.
        m_tabs.push_back(std::move(tab));
    }
    if (!m_tabs.empty()) {
        m_tabBar = new SceneTabBar(
            titles, 0, [this](int index) { selectTab(index); }, m_tabsArea);
        static_cast<QVBoxLayout *>(m_tabsArea->layout())->insertWidget(0, m_tabBar);
        // Just the first tab loads now; the others wait for selectTab().
        m_tabs.front()->visibleLoader()->firstLoad();
    }
    rebuild();
}

void ScenePage::selectTab(int index)
{
    // Checked first because the index is used on m_tabs below and kept for later calls.
    if (index < 0 || index >= int(m_tabs.size()))
        return;
    m_selectedTab = index;
    if (m_tabBar && m_tabBar->selected() != index)
        m_tabBar->setSelected(index);
    m_tabs[size_t(index)]->visibleLoader()->firstLoad();
    rebuild();
}

QString ScenePage::nowClassification() const
{
    if (m_tabs.empty())
        return {};
    // m_selectedTab is 0 even without tabs, hence the check for an empty list before indexing.
    return m_tabs[size_t(m_selectedTab)]->visibleId();
}

QWidget *ScenePage::shownBody() const
{
    if (m_body->currentWidget() == m_tabsArea)
        return m_tabPages->currentWidget();
    if (m_body->currentWidget() == m_empty)
        return m_empty;
    // Returns the list itself and not the padded area around it that is the stack's entry.
    return m_searchList;
}

void ScenePage::rebuild()
{
    if (m_navBar)
        m_navBar->setGrid(m_search->grid());
    // Search comes before the tabs, which stay as they are underneath and reappear with the same
    // selection when it ends.
    if (m_search->searching()) {
        m_body->setCurrentIndex(0);
    } else if (m_tabs.empty()) {
        m_body->setCurrentWidget(m_empty);
    } else {
        m_body->setCurrentWidget(m_tabsArea);
        m_tabPages->setCurrentIndex(m_selectedTab);
    }
}
