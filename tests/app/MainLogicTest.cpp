// The main window's tabs: which open tab a template finds, the selection after a tab goes, and
// leaving the application with unsaved labels, answered through the real alerts.
#include "ShellFixture.h"

#include "MainPage.h"
#include "PopupOpenings.h"
#include "TimeUtil.h"
#include "TitleBarButtons.h"
#include "design/BWButton.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogActionBar.h"
#include "custom/CustomTabView.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class MainLogicTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Each opening gets its own stamp, as opening at different moments would.
        TimeUtil::setClock([this] { return QDateTime::fromMSecsSinceEpoch(1'700'000'000'000 + ++m_ticks); });
    }

    void clickClose() const
    {
        auto *close = qobject_cast<TitleBarButton *>(window->mainPage()->closeButton());
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close->button(), Qt::LeftButton);
    }

private:
    qint64 m_ticks = 0;
};

} // namespace

TEST_F(MainLogicTest, OpeningSelectsTheTabOfTheSameTemplateElseOpensOne)
{
    const auto library = [](const QString &title, const QString &cloudId, const QString &rowId) {
        TemplateBean record = templateRecord(title, cloudId, rowId);
        record.visibility = TemplateBean::publicVisibility;
        return record;
    };
    const struct
    {
        const char *name;
        TemplateBean open;
        bool findsTab;
    } rows[] = {
        {"same cloud id, other row", templateRecord(u"cloud again"_s, u"c-1"_s, u"77"_s), true},
        {"other cloud id, same row", templateRecord(u"other cloud"_s, u"c-2"_s, u"5"_s), false},
        {"same row, no cloud id", templateRecord(u"local again"_s, {}, u"6"_s), true},
        {"same row as a cloud tab, no cloud id", templateRecord(u"row of cloud tab"_s, {}, u"5"_s), true},
        {"other row, no cloud id", templateRecord(u"other local"_s, {}, u"8"_s), false},
        {"neither cloud id nor row", templateRecord(u"loose"_s), false},
        // A library template saved while signed out keeps the library's id: it is not that template.
        {"copy of a library template, other row", library(u"library copy"_s, u"c-1"_s, u"78"_s), false},
        {"copy of a library template, same row", library(u"library copy"_s, u"c-1"_s, u"6"_s), true},
    };
    for (const auto &row : rows) {
        MainLogic::closedAllTemplate();
        MainLogic::openTemplate(templateRecord(u"cloud"_s, u"c-1"_s, u"5"_s));
        MainLogic::openTemplate(templateRecord(u"local"_s, {}, u"6"_s));
        MainLogic::openTemplate(templateRecord(u"loose"_s));
        logic().onTabIndexChange(0);
        MainLogic::openTemplate(row.open);
        EXPECT_EQ(MainLogic::getAllTemplates().size(), row.findsTab ? 3 : 4) << row.name;
        const int selected = logic().state().selectedIndex;
        ASSERT_GT(selected, 0) << row.name;
        EXPECT_EQ(row.findsTab, tabAt(selected)->record().title != row.open.title) << row.name;
    }
}

TEST_F(MainLogicTest, ATabsOwnRecordFindsItsTabAndALaterOpeningDoesNot)
{
    MainLogic::openTemplate(templateRecord(u"first"_s));
    MainLogic::openTemplate(templateRecord(u"second"_s));
    ScriptedTab *first = tabAt(1);
    // The stamp: a copy of the tab's record, as the exit walk and the sign-out hand over.
    EXPECT_TRUE(MainLogic::jumpToTemplateTab(TemplateBean(first->record())));
    EXPECT_EQ(logic().state().selectedIndex, 1);
    // Without cloud id and row, another record of the same template opened later is another tab.
    TemplateBean later = tabAt(2)->record();
    later.openedAt += 1000;
    EXPECT_EQ(MainLogic::getTemplateWidget(later), nullptr);
    EXPECT_EQ(MainLogic::getTemplateWidget(tabAt(2)->record()), tabAt(2));
    // The public library opens a new tab every time, even for the same record.
    logic().addTemplateTab(first->record());
    EXPECT_EQ(titles(), (QStringList{u"first"_s, u"second"_s, u"first"_s}));
    EXPECT_EQ(logic().state().selectedIndex, 3);
}

TEST_F(MainLogicTest, ClosingATabSelectsThePositionItLeftOrTheLastPage)
{
    const struct
    {
        int selected;
        int closed;
        int selectedAfter;
        QStringList left;
    } rows[] = {
        {3, 2, 2, {u"a"_s, u"c"_s}}, // the former third page moves to position 2
        {1, 3, 2, {u"a"_s, u"b"_s}}, // the last page goes: the one before it
        {3, 3, 2, {u"a"_s, u"b"_s}},
        {0, 1, 1, {u"b"_s, u"c"_s}}, // set whether or not the closed tab was selected
    };
    for (const auto &row : rows) {
        MainLogic::closedAllTemplate();
        for (const char *title : {"a", "b", "c"})
            MainLogic::openTemplate(templateRecord(QString::fromUtf8(title)));
        logic().onTabIndexChange(row.selected);
        // Through the tab's own close, as its button and Ctrl+W run it.
        window->mainPage()->tabView()->close(row.closed);
        EXPECT_EQ(logic().state().selectedIndex, row.selectedAfter) << row.closed;
        EXPECT_EQ(titles(), row.left) << row.closed;
    }
}

TEST_F(MainLogicTest, ATabThatSaysNoStaysAndTheHomeTabCannotClose)
{
    MainLogic::openTemplate(templateRecord(u"kept"_s));
    tabAt(1)->closes = false;
    logic().onTabClosed(1);
    EXPECT_EQ(titles(), QStringList{u"kept"_s});
    logic().onTabClosed(0);
    EXPECT_EQ(logic().state().pages.size(), 2);
    EXPECT_FALSE(window->mainPage()->tabView()->tabs().first().closable);
    EXPECT_TRUE(window->mainPage()->tabView()->tabs().last().closable);
    EXPECT_FALSE(MainLogic::closedTemplate(templateRecord(u"never opened"_s, u"none"_s)));
}

TEST_F(MainLogicTest, LeavingAsksAboutEachUnsavedTabThenForConfirmation)
{
    for (const char *title : {"first", "saved", "third"})
        MainLogic::openTemplate(templateRecord(QString::fromUtf8(title)));
    tabAt(1)->changed = true;
    tabAt(3)->changed = true;
    tabAt(3)->saveSucceeds = false;
    logic().onTabIndexChange(0);
    QSignalSpy exits(&logic(), &MainLogic::exitConfirmed);

    clickClose();
    // The first unsaved tab is selected before it is asked about.
    EXPECT_EQ(logic().state().selectedIndex, 1);
    EXPECT_EQ(alertMessage(), QStringLiteral("Do you want to save the current template?"));
    EXPECT_EQ(waitForAlert()->actionBar()->negativeButton()->options().text, QStringLiteral("Don't save"));
    clickNegative(); // the tab goes unsaved
    EXPECT_EQ(titles(), (QStringList{u"saved"_s, u"third"_s}));

    EXPECT_EQ(alertMessage(), QStringLiteral("Do you want to save the current template?"));
    EXPECT_EQ(logic().state().selectedIndex, 2);
    clickPositive(); // the save fails: the same tab is asked again
    EXPECT_TRUE(waitFor([&] { return tabAt(2)->saves == 1; })) << "saves of the third tab: " << tabAt(2)->saves;
    EXPECT_EQ(titles(), (QStringList{u"saved"_s, u"third"_s}));
    tabAt(2)->saveSucceeds = true;
    clickPositive();
    EXPECT_TRUE(waitFor([&] { return titles() == QStringList{u"saved"_s}; })) << titles().join(u',').toStdString();

    EXPECT_EQ(alertMessage(), QStringLiteral("Whether to exit Vellora ?"));
    clickNegative();
    EXPECT_TRUE(waitFor([&] { return !logic().isExiting(); }));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(exits.count(), 0);

    // The window system's close takes the same way.
    window->close();
    EXPECT_TRUE(window->isVisible());
    clickPositive();
    EXPECT_TRUE(waitFor([&] { return exits.count() == 1; })) << "exits: " << exits.count();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainLogicTest, DismissingTheSaveQuestionKeepsEverything)
{
    MainLogic::openTemplate(templateRecord(u"unsaved"_s));
    tabAt(1)->changed = true;
    clickClose();
    clickMask();
    EXPECT_TRUE(waitFor([&] { return !logic().isExiting(); }));
    EXPECT_EQ(titles(), QStringList{u"unsaved"_s});
    EXPECT_EQ(tabAt(1)->saves, 0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainLogicTest, EachSaveQuestionOpensOverItsSelectedTabOnceTheQuestionBeforeHasGone)
{
    for (const char *title : {"first", "second"})
        MainLogic::openTemplate(templateRecord(QString::fromUtf8(title)));
    tabAt(1)->changed = true;
    tabAt(1)->holdsIsOld = true;
    tabAt(2)->changed = true;
    logic().onTabIndexChange(0);
    PopupOpenings popups;
    // The title of the selected tab when a question opened, and whether that tab was on screen.
    QList<std::pair<QString, bool>> under;
    popups.onOpening = [&](const PopupOpenings::Opening &) {
        const ScriptedTab *selected = tabAt(logic().state().selectedIndex);
        under.append({selected ? selected->record().title : QString(), selected && selected->isVisible()});
    };

    clickClose();
    // Nothing is selected or asked before the tab has said whether its label changed.
    QCoreApplication::processEvents();
    EXPECT_EQ(logic().state().selectedIndex, 0);
    EXPECT_TRUE(popups.openings.isEmpty());
    ASSERT_TRUE(tabAt(1)->heldIsOld);
    tabAt(1)->heldIsOld(false);

    EXPECT_EQ(alertMessage(), QStringLiteral("Do you want to save the current template?"));
    clickNegative();
    EXPECT_EQ(alertMessage(), QStringLiteral("Do you want to save the current template?"));
    clickNegative();
    EXPECT_EQ(alertMessage(), QStringLiteral("Whether to exit Vellora ?"));
    clickNegative();
    EXPECT_TRUE(waitFor([&] { return !logic().isExiting(); }));

    const QList<PopupOpenings::Opening> questions = popups.of(QStringLiteral("BWAlertDialog"));
    ASSERT_EQ(questions.size(), 3);
    ASSERT_EQ(under.size(), 3);
    EXPECT_EQ(under[0], std::make_pair(QStringLiteral("first"), true));
    EXPECT_EQ(under[1], std::make_pair(QStringLiteral("second"), true));
    EXPECT_EQ(questions[1].earlierViewsLeft, 0) << "the first question had gone";
}
