// The window: its smallest size, the strip that moves and maximises it, the title bar buttons.
#include "ShellFixture.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "AppTranslation.h"
#include "EventBus.h"
#include "LocaleUtil.h"
#include "MainPage.h"
#include "TitleBarButtons.h"
#include "custom/CustomTabView.h"
#include "design/BWButton.h"
#include "fluent/FluentTooltip.h"
#include "theme/AppTheme.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using MainWindowTest = ShellTest;

// Sends a double click to whatever widget is at `point` of the window, as the pointer would.
void doubleClickAt(QWidget *window, QPoint point)
{
    // childAt gives the deepest visible child under the point, or null where no child covers it.
    // The assertion then leaves only this helper, and the calling test goes on to its own
    // expectations.
    QWidget *target = window->childAt(point);
    ASSERT_NE(target, nullptr);
    // The point comes in window coordinates, while mouseDClick expects them relative to the widget
    // it is given, so it is mapped into the target first.
    QTest::mouseDClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
}

} // namespace

TEST_F(MainWindowTest, TheWindowIsFramelessAndNoSmallerThan1200By700)
{
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window->size(), AppFrame::mainMinSize);
    // Qt holds a resize to the widget's minimum size, so asking for 800 by 500 has to leave the
    // window at the minimum it already had.
    window->resize(800, 500);
    EXPECT_EQ(window->size(), AppFrame::mainMinSize);
}

TEST_F(MainWindowTest, ADoubleClickOnTheEmptyStripMaximisesAndTheRestoreButtonShows)
{
    MainLogic::openTemplate(templateRecord(u"label"_s));
    TitleBarMaximizeRestoreButton *button = window->mainPage()->maximizeRestoreButton();
    ASSERT_TRUE(button->maximizeButton()->isVisible());
    EXPECT_FALSE(button->restoreButton()->isVisible());

    // Past the tabs and before the buttons: the strip has nothing there.
    doubleClickAt(window.get(), QPoint(window->width() / 2 + 200, 20));
    // The window system may apply the new state later than the double click, and the buttons
    // change after it, so both are waited for.
    EXPECT_TRUE(waitFor([&] { return window->isMaximized(); }));
    EXPECT_TRUE(waitFor([&] { return button->restoreButton()->isVisible(); }));
    EXPECT_FALSE(button->maximizeButton()->isVisible());
    // The point is worked out again from the current width: a window 1200 wide gives x = 800, a
    // maximised one 1920 wide gives x = 1160.
    doubleClickAt(window.get(), QPoint(window->width() / 2 + 200, 20));
    EXPECT_TRUE(window->isMaximized()) << "a second double click leaves it maximised";

    QTest::mouseClick(button->restoreButton()->button(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return !window->isMaximized(); }));
    EXPECT_TRUE(waitFor([&] { return button->maximizeButton()->isVisible(); }));
    // Maximised by the window system: the button follows all the same.
    window->showMaximized();
    EXPECT_TRUE(waitFor([&] { return button->restoreButton()->isVisible(); }));
}

TEST_F(MainWindowTest, TheStripShowsTheHomeTabAndOneTabPerLabel)
{
    MainLogic::openTemplate(templateRecord(u"Shelf label"_s));
    const QList<FluentTab> &tabs = window->mainPage()->tabView()->tabs();
    // An assertion, because the lines below index the list and at(1) on a shorter one would abort
    // the whole run.
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs.at(0).text, QStringLiteral("Vellora"));
    EXPECT_FALSE(tabs.at(0).icon.isNull());
    EXPECT_EQ(tabs.at(1).text, QStringLiteral("Shelf label"));
    EXPECT_FALSE(tabs.at(1).icon.isNull());
    EXPECT_EQ(window->mainPage()->tabView()->currentIndex(), 1);
}

TEST_F(MainWindowTest, AChangeOfLanguageReachesTheTabsAndTheTooltips)
{
    auto *close = qobject_cast<TitleBarButton *>(window->mainPage()->closeButton());
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->tooltip()->message(), u"Close"_s);
    // QPointer turns null when its object is destroyed. The wait below can therefore tell a
    // tooltip that was replaced and deleted from one that was only hidden or given a new text.
    const QPointer<FluentTooltip> before = close->tooltip();
    ASSERT_TRUE(CacheUtil::setLanguage(u"zh_CN"_s));
    LocaleUtil::updateLocal();
    // Fired last, after the language is stored and the locale updated, so whatever reads its texts
    // again on this event finds the new language.
    eventBus().fire(LanguageChangeEvent{});
    EXPECT_TRUE(waitFor([&] { return close->tooltip() != before && before.isNull(); }));
    // Looked up after the switch, so the expected text is in the new language too.
    EXPECT_EQ(close->tooltip()->message(), translate("generic_close"));
    EXPECT_EQ(window->mainPage()->tabView()->tabs().first().text, translate("app_name"));
    // The button still works inside its new tooltip.
    QTest::mouseClick(close->button(), Qt::LeftButton);
    EXPECT_NE(waitForAlert(), nullptr);
}
