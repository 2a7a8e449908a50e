// The account pop-up and the sign-out walk in the application window, with editor tabs whose
// answers the test scripts, a temporary template database and the fake service: the save question
// for each changed tab in tab order, the confirmation, and what a sign-out leaves behind.
#include "AccountFixture.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "AppTranslation.h"
#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "CacheKeys.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "MainPage.h"
#include "MineInfoDialog.h"
#include "TemplateFile.h"
#include "UserUtil.h"
#include "design/BWButton.h"
#include "fluent/FluentOneLineText.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Each test starts signed in as Ann with the id "u1"; gtest builds a new fixture for every test,
// so `userChanges` starts at zero each time.
class SignOutTest : public AccountTest
{
protected:
    void SetUp() override
    {
        AccountTest::SetUp();
        // Subscribed before signIn(), yet the tests expect 0 until a sign-out and 1 after it, so
        // signIn() must not announce a user change of its own.
        eventBus().on<UserChangeEvent>(&listener, [this](const UserChangeEvent &) { ++userChanges; });
        UserProfileBean profile;
        profile.nickname = u"Ann"_s;
        signIn(profile);
    }

    // A template file with its row: in the templates folder, or at `path` elsewhere; print records
    // go to their own folder and table.
    QString addTemplate(const QString &title, int saveNet = 2, bool record = false, const QString &path = {})
    {
        // `record` chooses between the two standard folders; a given `path` overrides only where
        // the file lies, and the row still points to it.
        const QString file = path.isEmpty() ? CacheDBUtil::templateFilePath(title, record) : path;
        QDir().mkpath(QFileInfo(file).path());
        // EXPECT, since a fatal ASSERT returns without a value and cannot stand in a function that
        // returns one. File and row are both made because a sign-out is checked on both.
        EXPECT_TRUE(TemplateFile::write(file, TemplateBean{.title = title}));
        EXPECT_GT(CacheDBUtil::insertTemplate({.filePath = file, .title = title, .record = record, .saveNet = saveNet}), 0);
        return file;
    }

    // `table` is "template" or "record". An empty table gives an empty list, not a list with one
    // empty text, because empty parts are skipped.
    static QStringList rows(const char *table)
    {
        return sqliteCommand(u"SELECT title FROM \"%1\" ORDER BY title"_s.arg(QLatin1String(table)))
            .split(u'\n', Qt::SkipEmptyParts);
    }

    // Opens the pop-up on the main page and presses "Sign out".
    void pressSignOut()
    {
        // An ASSERT that fails here ends only this helper; the test that called it still goes on.
        showMineDialog(window->mainPage());
        ASSERT_TRUE(waitFor([] { return topPage<MineInfoDialog>() != nullptr; }));
        QTest::mouseClick(topPage<MineInfoDialog>()->logoutButton(), Qt::LeftButton);
    }

    QObject listener;
    int userChanges = 0;
};

} // namespace

TEST_F(SignOutTest, ThePopUpShowsWhoIsSignedIn)
{
    showMineDialog(window->mainPage());
    ASSERT_TRUE(waitFor([] { return topPage<MineInfoDialog>() != nullptr; }));
    MineInfoDialog *popup = topPage<MineInfoDialog>();
    EXPECT_EQ(popup->width(), MineInfoDialog::dialogWidth);
    EXPECT_EQ(popup->nickname()->text(), u"Ann"_s);
    // The id follows the label after a full-width colon, whatever the language in use.
    EXPECT_EQ(popup->accountNumber()->text(), translate("mine_VLID") + u"：u1"_s);
    EXPECT_EQ(popup->infoButton()->options().text, translate("mine_info"));
    EXPECT_EQ(popup->logoutButton()->options().text, translate("generic_sign_out"));

    QTest::mouseClick(popup->infoButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return BWOverlayService::instance()->isShowing(DialogTag::mineInfo); })) << "the profile opens";
    EXPECT_FALSE(BWOverlayService::instance()->isShowing(DialogTag::mine)) << "the pop-up closed first";
}

TEST_F(SignOutTest, TwoChangedTabsAreAskedInTabOrderThenOnlyOutsideRowsRemain)
{
    // The account as typed at sign-in; unlike the cached profile it must outlive the sign-out,
    // which the last checks confirm.
    ASSERT_TRUE(CacheUtil::setLoginUser(u"ann@example.com"_s));
    ASSERT_TRUE(CacheUtil::getUserData().has_value()) << "the sign-in cached the profile";
    // One template in the standard folder, one elsewhere and one print record: after the sign-out
    // only the one elsewhere keeps its row and file.
    const QString inside = addTemplate(u"Inside"_s);
    const QString outside = addTemplate(u"Outside"_s, 2, false, home() + u"/elsewhere/Outside.vqz"_s);
    const QString printed = addTemplate(u"Printed"_s, 2, true);
    qint64 opened = 1000;
    for (const QString &title : {u"One"_s, u"Plain"_s, u"Two"_s}) {
        TemplateBean record = templateRecord(title);
        record.openedAt = ++opened; // as MainLogic::openTemplate stamps them: one tab each
        logic().addTemplateTab(record);
    }
    // Index 0 is the home page, so "One" is 1, "Plain" 2 and "Two" 3; "Plain" stays unchanged and
    // must not be asked about.
    tabAt(1)->changed = true;
    tabAt(3)->changed = true;
    // Starting from the home page shows that the walk itself selects each tab it asks about.
    logic().onTabIndexChange(0);

    pressSignOut();
    // "One" first: selected, then asked; closed without saving.
    EXPECT_EQ(alertMessage(), translate("dialog_template_save"));
    EXPECT_EQ(logic().state().selectedIndex, 1);
    EXPECT_EQ(tabAt(1)->record().title, u"One"_s);
    clickNegative();
    // Then "Two", saved (which closes it).
    ASSERT_TRUE(waitFor([&] { return titles() == QStringList{u"Plain"_s, u"Two"_s}; }));
    // "Two" moved from index 3 to 2 when "One" closed, so the walk has to follow the tab and not
    // its old index.
    EXPECT_EQ(alertMessage(), translate("dialog_template_save"));
    EXPECT_EQ(logic().state().selectedIndex, 2);
    EXPECT_EQ(tabAt(2)->record().title, u"Two"_s);
    // onSave() clears `changed` and answers true, and the walk then closes the tab.
    clickPositive();
    ASSERT_TRUE(waitFor([&] { return titles() == QStringList{u"Plain"_s}; }));
    EXPECT_EQ(tabAt(2), nullptr);

    EXPECT_EQ(alertMessage(), translate("dialog_sign_out"));
    EXPECT_TRUE(UserUtil::isLogin()) << "nothing ends before the confirmation";
    clickPositive();
    ASSERT_TRUE(waitFor([] { return !UserUtil::isLogin(); }));
    EXPECT_TRUE(titles().isEmpty()) << "every tab closes without a further question";
    EXPECT_EQ(logic().state().selectedIndex, 0);
    EXPECT_TRUE(currentUser().id.isEmpty());
    EXPECT_EQ(rows("template"), QStringList{u"Outside"_s});
    EXPECT_TRUE(rows("record").isEmpty());
    EXPECT_FALSE(QFile::exists(inside));
    EXPECT_FALSE(QFile::exists(printed));
    EXPECT_TRUE(QFile::exists(outside));
    // Waited for, since the event may come after the sign-in has already ended.
    ASSERT_TRUE(waitFor([&] { return userChanges == 1; }));
    EXPECT_TRUE(waitFor([] { return BWOverlayService::instance()->isShowing(DialogTag::login); })) << "the sign-in dialog opens";
    EXPECT_FALSE(CacheUtil::getUserData().has_value()) << "no profile of the signed-out account stays";
    EXPECT_EQ(CacheHelper::getString(CacheKeys::KEY_LOGIN_USER), std::optional<QString>(u"ann@example.com"_s))
        << "the sign-in form offers the typed account again";
    EXPECT_FALSE(toasts().contains(translate("failure_sign_out_clear")));
}

// The credential store is asked before anything else ends: while it keeps the token, the tabs, the
// local data and the cached profile stay, and the user hears why nothing happened.
TEST_F(SignOutTest, ACredentialStoreThatKeepsTheTokenLeavesEverythingAndSaysSo)
{
    const QString inside = addTemplate(u"Inside"_s);
    logic().addTemplateTab(templateRecord(u"Kept"_s));
    // From here the store refuses to give up the token, so the sign-out stops at its first step
    // although the user confirms it.
    vault->refusing = true;
    pressSignOut();
    EXPECT_EQ(alertMessage(), translate("dialog_sign_out"));
    clickPositive();
    ASSERT_TRUE(waitFor([&] { return toasts().contains(translate("failure_sign_out")); }));
    EXPECT_TRUE(UserUtil::isLogin());
    EXPECT_EQ(currentUser().id, u"u1"_s);
    EXPECT_EQ(titles(), QStringList{u"Kept"_s}) << "no tab closed";
    EXPECT_EQ(rows("template"), QStringList{u"Inside"_s});
    EXPECT_TRUE(QFile::exists(inside));
    EXPECT_TRUE(CacheUtil::getUserData().has_value());
    EXPECT_EQ(userChanges, 0);
    EXPECT_FALSE(BWOverlayService::instance()->isShowing(DialogTag::login));
}

// A database that refuses the deletion keeps every row with its file, and the user is told; the
// sign-in has ended all the same.
TEST_F(SignOutTest, ADatabaseThatRefusesTheDeletionKeepsRowsWithTheirFilesAndIsReported)
{
    const QString inside = addTemplate(u"Inside"_s);
    const QString printed = addTemplate(u"Printed"_s, 2, true);
    pressSignOut();
    EXPECT_EQ(alertMessage(), translate("dialog_sign_out"));
    // Taken only after the templates are inserted and the question shows, so that the inserts do
    // not meet the lock; it holds until the test ends, while reads through rows() still work.
    DatabaseWriteLock lock;
    ASSERT_TRUE(lock.held());
    clickPositive();
    ASSERT_TRUE(waitFor([&] { return toasts().contains(translate("failure_sign_out_clear")); }));
    EXPECT_FALSE(UserUtil::isLogin());
    EXPECT_EQ(rows("template"), QStringList{u"Inside"_s});
    EXPECT_EQ(rows("record"), QStringList{u"Printed"_s});
    EXPECT_TRUE(QFile::exists(inside)) << "the row that stays keeps its file";
    EXPECT_TRUE(QFile::exists(printed));
    EXPECT_FALSE(CacheUtil::getUserData().has_value());
    // The two toasts tell different failures: this one means that the token stayed, the one above
    // that only the local data did.
    EXPECT_FALSE(toasts().contains(translate("failure_sign_out")));
    EXPECT_TRUE(waitFor([&] { return userChanges == 1; }));
    EXPECT_TRUE(waitFor([] { return BWOverlayService::instance()->isShowing(DialogTag::login); }));
}

TEST_F(SignOutTest, AnyAnswerButSignOutKeepsTheTabsTheSignInAndTheTemplates)
{
    const QString inside = addTemplate(u"Inside"_s);
    logic().addTemplateTab(templateRecord(u"Kept"_s));
    pressSignOut();
    EXPECT_EQ(alertMessage(), translate("dialog_sign_out")) << "no changed tab: the confirmation at once";
    clickNegative();
    // Nothing signals that a refusal was handled, so the test gives a wrong sign-out time to show
    // itself.
    QTest::qWait(300);
    EXPECT_TRUE(UserUtil::isLogin());
    EXPECT_EQ(titles(), QStringList{u"Kept"_s});
    EXPECT_EQ(rows("template"), QStringList{u"Inside"_s});
    EXPECT_TRUE(QFile::exists(inside));
    EXPECT_EQ(userChanges, 0);

    // A save question closed without a button stops the walk.
    tabAt(1)->changed = true;
    QTest::qWait(1100); // the pop-up's button takes one press a second
    pressSignOut();
    EXPECT_EQ(alertMessage(), translate("dialog_template_save"));
    clickMask();
    QTest::qWait(400);
    EXPECT_EQ(BWOverlayService::instance()->popupCount(), 0) << "no confirmation follows";
    EXPECT_TRUE(UserUtil::isLogin());
    EXPECT_EQ(titles(), QStringList{u"Kept"_s});
}

TEST_F(SignOutTest, TemplatesWaitingForUploadAreNamedBeforeTheyAreDeleted)
{
    // A `saveNet` of 2 counts as uploaded here, 0 and 1 do not: "Waiting" and "Failing" make the 2
    // in the question. "Away" has 0 as well but lies outside the templates folder, would not be
    // deleted and is not counted.
    addTemplate(u"Uploaded"_s);
    addTemplate(u"Waiting"_s, 0);
    addTemplate(u"Failing"_s, 1);
    addTemplate(u"Away"_s, 0, false, home() + u"/elsewhere/Away.vqz"_s);
    pressSignOut();
    EXPECT_EQ(alertMessage(), translate(u"dialog_sign_out_unsent"_s, {u"2"_s})) << "the two that would be deleted";
    clickMask();
    QTest::qWait(300);
    EXPECT_TRUE(UserUtil::isLogin());
    EXPECT_EQ(rows("template").size(), 4);
}

TEST_F(SignOutTest, AGuestSignsOutWithoutDeletingTheLocalTemplates)
{
    // A stored guest id is enough to make the account count as a guest, although the signed-in id
    // is "u1"; the question changes and the templates are left alone.
    ASSERT_TRUE(CacheHelper::setString(CacheKeys::KEY_GUEST_ID, u"guest-7"_s));
    const QString inside = addTemplate(u"Inside"_s);
    pressSignOut();
    EXPECT_EQ(alertMessage(), translate("dialog_sign_out_guest"));
    clickPositive();
    ASSERT_TRUE(waitFor([] { return !UserUtil::isLogin(); }));
    ASSERT_TRUE(waitFor([&] { return userChanges == 1; }));
    // Read only after the change was announced, so a deletion made before that would show.
    EXPECT_EQ(rows("template"), QStringList{u"Inside"_s});
    EXPECT_TRUE(QFile::exists(inside));
}
