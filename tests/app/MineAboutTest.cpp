// The about page as the user reaches it from the title bar menu, against the fake service: its
// version and agreement links, the contacts it copies, the update check (a current version said
// once, a failed check never said to be current), and the hidden service-address choice that
// stores the address, lets the sign-in follow it and ends the program.
#include "DialogServiceFixture.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "AppTranslation.h"
#include "AppUtil.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "LaunchUtil.h"
#include "MainLogic.h"
#include "MainPage.h"
#include "MineAboutPage.h"
#include "MineContactCell.h"
#include "MineHostChoice.h"
#include "ScriptedPlatform.h"
#include "SessionToken.h"
#include "SignInEnd.h"
#include "TitleBarButtons.h"
#include "TitleBarMoreDialog.h"
#include "UserUtil.h"
#include "WaitFor.h"
#include "design/BWButton.h"
#include "design/BWCircleBorder.h"
#include "design/BWClick.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogActionBar.h"
#include "design/dialog/BWSinglePickerDialog.h"
#include "design/dialog/BWSinglePickerWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Drives the page through real mouse clicks and the overlays they open. The helpers assert on
// their own, and a failed ASSERT ends just the helper, so a test still checks the page pointer it
// gets back.
class MineAboutTest : public VersionedDialogTest
{
protected:
    // The about entry of the title bar menu, as the user reaches it.
    MineAboutPage *openAbout()
    {
        // The click goes to the inner button of the title bar widget, not to the widget around it.
        QTest::mouseClick(qobject_cast<TitleBarButton *>(window->mainPage()->moreButton())->button(), Qt::LeftButton);
        EXPECT_TRUE(waitFor([] { return shown<TitleBarMoreDialog>() != nullptr; }));
        QTest::mouseClick(shown<TitleBarMoreDialog>()->aboutRow(), Qt::LeftButton);
        EXPECT_TRUE(waitFor([] { return topPage<MineAboutPage>() != nullptr; })) << "the about page opens";
        // Null if the page did not open, as the expectation above does not stop the helper.
        // Callers assert on it before use.
        return topPage<MineAboutPage>();
    }

    void SetUp() override
    {
        // The base goes first, since the user state and the subscription are set up on top of what
        // it prepares.
        VersionedDialogTest::SetUp();
        UserUtil::init();
        eventBus().on<UserChangeEvent>(&listener, [this](const UserChangeEvent &) { ++userChanges; });
    }
    void TearDown() override
    {
        // The user is reset while the base fixture still stands, so that no signed-in user carries
        // over into the next test.
        UserUtil::resetUser();
        VersionedDialogTest::TearDown();
    }

    // Signed in to the address in use, with its user shown.
    void signIn(const QString &token)
    {
        LoginBean login;
        login.token = token;
        login.user.id = u"u1"_s;
        bool stored = false;
        // The sign-in finishes through the callback, so the vault and the current user are looked
        // at only after it has run.
        UserUtil::dealLoginData(login, [&stored] { stored = true; });
        ASSERT_TRUE(waitFor([&] { return stored; }));
        ASSERT_EQ(vault->stored(), std::optional<QString>(token));
        ASSERT_EQ(currentUser().id, u"u1"_s);
    }

    // A long press on the about page's logo, the address at `index` in the hidden choice, and the
    // exit walk the choice starts, to its end.
    void chooseAddress(QWidget *logo, int index)
    {
        // Press and release are sent apart: the button stays down until the choice has opened, as
        // a mouseClick would release at once and count as a short click.
        QTest::mousePress(logo, Qt::LeftButton);
        ASSERT_TRUE(waitFor([] { return topPage<BWSinglePickerDialog>() != nullptr; })) << "a long press opens the choice";
        QTest::mouseRelease(logo, Qt::LeftButton);
        auto *picker = topPage<BWSinglePickerDialog>();
        QTest::mouseClick(picker->selectionField(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([] { return shown<BWSinglePickerWidget>() != nullptr; }));
        // Four addresses are offered, so an index from 0 to 3 is valid for the at() below.
        ASSERT_EQ(shown<BWSinglePickerWidget>()->cells().size(), 4);
        QTest::mouseClick(shown<BWSinglePickerWidget>()->cells().at(index), Qt::LeftButton);
        // The confirm button acts on the dialog's selection, so the picked cell has to arrive
        // there before it is clicked.
        ASSERT_TRUE(waitFor([&] { return picker->selection() == index; }));
        // The spy is in place before the confirming click, so an exit that came too early, without
        // the question, would be caught below.
        QSignalSpy exits(MainLogic::of(), &MainLogic::exitConfirmed);
        QTest::mouseClick(picker->findChild<BWDialogActionBar *>()->positiveButton(), Qt::LeftButton);
        // Built the way the alert words it: in English "Whether to exit", a space, "Vellora" and "
        // ?" give "Whether to exit Vellora ?".
        const QString exitQuestion = translate("hint_exit") + u' ' + translate("app_name") + u" ?"_s;
        ASSERT_TRUE(waitFor([&] { return topPage<BWAlertDialog>() && alertMessage() == exitQuestion; }))
            << "the program leaves as its close button leaves it";
        EXPECT_TRUE(exits.isEmpty());
        clickPositive();
        ASSERT_TRUE(waitFor([&] { return exits.size() == 1; }));
    }

    // Handed to the event bus with the subscription made in SetUp. GoogleTest builds a new fixture
    // for each test, so the count beside it starts at 0 every time.
    QObject listener;
    int userChanges = 0;

    // Counts over all widgets of the application rather than the topmost view, so a second alert
    // lying under the first is counted too. Alerts marked as answered are left out, as they may
    // still exist while closing.
    static int alertsShown()
    {
        int count = 0;
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *alert = qobject_cast<BWAlertDialog *>(widget); alert && !alert->property("answered").toBool())
                ++count;
        return count;
    }

};

} // namespace

TEST_F(MineAboutTest, TheMenuEntryOpensTheAboutPageWithItsVersionAndBareAgreementLinks)
{
    MineAboutPage *about = openAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(layer().isShowing(DialogTag::titleBarMore)) << "the menu closed first";
    EXPECT_TRUE(layer().isShowing(DialogTag::mineAbout));
    // The colon is the full-width one, whatever the language of the text before it.
    EXPECT_EQ(about->versionLabel()->text(), translate("mine_current_version") + u"：V1.0.9"_s);
    EXPECT_EQ(about->privacyLink()->options().text, u"Privacy Policy"_s);
    EXPECT_EQ(about->agreementLink()->options().text, u"User Agreement"_s);
    EXPECT_TRUE(translate("hint_login_agree2").contains(u"《"_s)) << "the sign-in dialog keeps them";

    // The agreement pages are the service's: a named host, as in use (the fake service has an IP).
    ASSERT_TRUE(changeServiceHost(u"https://api.vellora.com"_s));
    // Clicked after the change of host, because the expected links are also built after it. The
    // order matters as well: the launched list is compared as privacy first, agreement second.
    QTest::mouseClick(about->privacyLink(), Qt::LeftButton);
    QTest::mouseClick(about->agreementLink(), Qt::LeftButton);
    EXPECT_EQ(launcher.launched,
              QList<QUrl>({QUrl(LaunchUtil::url_privacy_policy()), QUrl(LaunchUtil::url_user_agreement())}));
}

TEST_F(MineAboutTest, ATapOnAContactCopiesItAndSaysSo)
{
    MineAboutPage *about = openAbout();
    ASSERT_NE(about, nullptr);
    for (MineContactCell *cell : {about->phoneCell(), about->emailCell()}) {
        // A known text is put there before each click, so the value copied from the previous cell
        // cannot pass for this one.
        QApplication::clipboard()->setText(u"before"_s);
        QTest::mouseClick(cell->button(), Qt::LeftButton);
        EXPECT_EQ(QApplication::clipboard()->text(), cell->value());
        EXPECT_TRUE(waitFor([] { return toastText() == translate("success_copy"); }));
    }
    EXPECT_EQ(about->phoneCell()->value(), QString::fromLatin1(SupportContact::phone));
    EXPECT_EQ(about->emailCell()->value(), QString::fromLatin1(SupportContact::email));
}

TEST_F(MineAboutTest, TheRunningVersionIsSaidToBeCurrentOnceAndAFailedCheckNever)
{
    // The answer names 1.0.9, the version the about page shows, so the check finds nothing newer.
    // It is set before the click that sends the request.
    service.reply(u"GET"_s, u"/api/v1/version/latest"_s,
                  FakeReply::envelope(Json{{"version", "1.0.9"}, {"mode", "TIP"}, {"content", ""}}));
    MineAboutPage *about = openAbout();
    ASSERT_NE(about, nullptr);
    QTest::mouseClick(about->updateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return alertsShown() > 0; })) << "the latest-version notice";
    QTest::qWait(200); // a second notice would come with the same answer
    EXPECT_EQ(alertsShown(), 1);
    BWAlertDialog *alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    clickPositive();
    // The count must be back at 0 here, or the expectation at the end of the failed check would
    // still see this notice.
    ASSERT_TRUE(waitFor([] { return alertsShown() == 0; }));

    // Port 1 on the local machine normally has no listener, so the request fails at the connection
    // and no answer about a version arrives.
    ASSERT_TRUE(changeServiceHost(u"http://127.0.0.1:1"_s)) << "nobody answers there";
    QTest::mouseClick(about->updateButton(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([] { return toastText() == translate("dialog_net_error"); }));
    EXPECT_EQ(alertsShown(), 0) << "a failed check never says the application is current";
}

TEST_F(MineAboutTest, ALongPressOnTheLogoChoosesTheServiceAddressAndLeavesThroughTheExitQuestions)
{
    // Read before the address changes, as it is the key under which the vault must still hold the
    // token at the end.
    const QString oldService = CacheUtil::getHost();
    signIn(u"token-of-the-old-service"_s);
    MineAboutPage *about = openAbout();
    ASSERT_NE(about, nullptr);
    // The mouse events go to the widget inside the round border, so the child is taken out of it.
    QWidget *logo = static_cast<BWCircleBorder *>(about->logo())->child();
    QTest::mouseClick(logo, Qt::LeftButton);
    // Waits 100 ms past the long press time: a press timer left running after the release would
    // have opened the choice by then.
    QTest::qWait(MineAboutPage::longPressMs + 100);
    EXPECT_EQ(topPage<BWSinglePickerDialog>(), nullptr) << "a short click opens nothing";

    chooseAddress(logo, 3);
    EXPECT_EQ(CacheUtil::getHost(), MineHostChoice::addresses().at(3));
    // The vault keeps tokens by address, and none was stored for the one just chosen, so the
    // session reads as empty.
    EXPECT_TRUE(SessionToken::getToken().isEmpty()) << "signed out of the new address";
    EXPECT_TRUE(currentUser().id.isEmpty()) << "and nobody shown";
    // Delivers events still queued, so that a late second change would be in the count before it
    // is compared.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(userChanges, 1) << "every screen heard of it";
    EXPECT_EQ(vault->tokens, (QMap<QString, QString>{{oldService, u"token-of-the-old-service"_s}}))
        << "the token stays with the service that issued it, for its next use";
}

TEST_F(MineAboutTest, ChoosingTheAddressInUseKeepsTheSignInAndItsUser)
{
    const QString address = MineHostChoice::addresses().at(3);
    // The address is put in use before the sign-in, so the token is stored under the same address
    // that is chosen again below.
    ASSERT_TRUE(changeServiceHost(address));
    signIn(u"token-of-this-service"_s);
    MineAboutPage *about = openAbout();
    ASSERT_NE(about, nullptr);

    // Picks index 3 again, the address already in use. The exit question still comes and is
    // confirmed, but the session has to survive it.
    chooseAddress(static_cast<BWCircleBorder *>(about->logo())->child(), 3);
    EXPECT_EQ(CacheUtil::getHost(), address);
    EXPECT_EQ(SessionToken::getToken(), u"token-of-this-service"_s);
    EXPECT_EQ(currentUser().id, u"u1"_s);
    QCoreApplication::sendPostedEvents();
    // The sign-in above adds nothing to this count either, so 0 means that no screen was told of a
    // change.
    EXPECT_EQ(userChanges, 0);
    EXPECT_EQ(vault->stored(), std::optional<QString>(u"token-of-this-service"_s));
}
