/*
 * Builds the page of the main window and keeps its tab strip in step with MainLogic. Selecting,
 * closing or adding a tab is passed to the logic, which alters its state and emits changed;
 * rebuild then makes a complete new tab list from that state. A change of language takes the same
 * path, so titles are translated again.
 */
#include "MainPage.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "EventBus.h"
#include "HomePage.h"
#include "NewTemplatePage.h"
#include "TitleBarButtons.h"
#include "TitleBarMoveButton.h"
#include "custom/CustomTabView.h"
#include "fluent/TabStripButton.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QMouseEvent>

namespace {

constexpr int tabIconSize = 20;

} // namespace

MainPage::MainPage(MainLogic::TabFactory makeTab, HomeFactory makeHome, QWidget *parent)
    : QWidget(parent)
    , m_move(new TitleBarMoveButton(this))
{
    if (!makeTab)
        makeTab = [](const TemplateBean &record) -> EditorTab * { return new NewTemplatePage(record); };
    m_logic = new MainLogic(makeHome ? makeHome() : new HomePage, std::move(makeTab), this);

    CustomTabViewOptions options;
    options.onChanged = [this](int index) { m_logic->onTabIndexChange(index); };
    options.onNewPressed = [] { MainLogic::onTabNewPressed(); };
    options.footer = buildFooter();
    m_tabs = new CustomTabView(options, this);

    // Connected only once m_tabs exists, because rebuild writes to it. The home page was added
    // without a signal, so the first rebuild is called by hand below.
    connect(m_logic, &MainLogic::changed, this, &MainPage::rebuild);
    eventBus().on<LanguageChangeEvent>(this, [this](const LanguageChangeEvent &) { rebuild(); });
    rebuild();
}

QWidget *MainPage::buildFooter()
{
    auto *footer = new QWidget;
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_more = new TitleBarMoreButton;
    row->addWidget(m_more);
    row->addWidget(new TitleBarMinimizeButton);
    m_maximizeRestore = new TitleBarMaximizeRestoreButton;
    row->addWidget(m_maximizeRestore);
    m_close = new TitleBarCloseButton([this] { m_logic->onExitApp(); });
    row->addWidget(m_close);
    return footer;
}

HomePage *MainPage::homePage() const
{
    return qobject_cast<HomePage *>(m_logic->state().pages.value(0).data());
}

void MainPage::rebuild()
{
    const MainState &state = m_logic->state();
    // The home page is refreshed only while it is selected; a first page of another type gives
    // null here and is left alone.
    if (HomePage *home = homePage(); home && state.selectedIndex == 0)
        home->rebuild();
    QList<FluentTab> tabs;
    for (const QPointer<QWidget> &page : state.pages) {
        FluentTab tab;
        // A page seen before gets its stored key back; for a new page the key its fresh FluentTab
        // came with is stored.
        auto key = m_keys.constFind(page.data());
        tab.key = key != m_keys.cend() ? *key : m_keys.insert(page.data(), tab.key).value();
        tab.body = page;
        if (auto *editor = qobject_cast<EditorTab *>(page.data())) {
            tab.text = editor->record().title;
            tab.icon = titleBarIcon(QStringLiteral("label_template.png"), tabIconSize);
            const QPointer<QWidget> guarded(page);
            tab.onClosed = [this, guarded] {
                // The position is looked up when the button is pressed, since tabs may have gone
                // since this build. Index 0 is the home page and -1 a page no longer listed;
                // neither is closed.
                const qsizetype index = m_logic->state().pages.indexOf(guarded);
                if (guarded && index > 0)
                    m_logic->onTabClosed(int(index));
            };
        } else {
            tab.text = translate("app_name");
            tab.icon = titleBarIcon(QStringLiteral("app_logo_small.png"), tabIconSize);
            tab.closable = false;
        }
        tabs << tab;
    }
    // Keys of pages that went are forgotten.
    for (auto it = m_keys.begin(); it != m_keys.end();) {
        // Keys go by address, and a later page may be allocated where a deleted one was: a key
        // left behind would pass to it.
        const bool kept = std::any_of(state.pages.cbegin(), state.pages.cend(),
                                      [&](const QPointer<QWidget> &page) { return page.data() == it.key(); });
        it = kept ? std::next(it) : m_keys.erase(it);
    }
    m_tabs->setTabs(tabs, state.selectedIndex);
}

void MainPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The tab view covers the whole page, this strip included, so presses it leaves unhandled
    // reach the page, which hands them on by height.
    m_move->setGeometry(0, 0, width(), TitleBarMoveButton::height);
    m_tabs->setGeometry(rect());
}

void MainPage::mousePressEvent(QMouseEvent *event)
{
    if (event->position().y() < TitleBarMoveButton::height)
        m_move->press(event);
    else
        QWidget::mousePressEvent(event);
}

void MainPage::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->position().y() < TitleBarMoveButton::height)
        m_move->doubleClick(event);
    else
        QWidget::mouseDoubleClickEvent(event);
}
