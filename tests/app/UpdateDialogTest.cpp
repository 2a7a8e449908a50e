// The version check from the title bar menu and at start against the fake service: which answer
// opens the update dialog, which says the application is current, and that a failed check never
// says so; the forced offer; the store page as the only thing the dialog opens.
#include "DialogServiceFixture.h"

#include "AppUtil.h"
#include "Dialogs.h"
#include "LaunchUtil.h"
#include "MainPage.h"
#include "SignInEnd.h"
#include "TitleBarButtons.h"
#include "TitleBarMoreDialog.h"
#include "UpdateDialog.h"
#include "WaitFor.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/dialog/BWAlertDialog.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class UpdateDialogTest : public VersionedDialogTest
{
protected:
    void answer(const QString &version, const QString &mode = u"TIP"_s)
    {
        service.reply(u"GET"_s, u"/api/v1/version/latest"_s,
                      FakeReply::envelope(Json{{"version", version.toStdString()}, {"mode", mode.toStdString()},
                                               {"content", "Faster printing"}}));
    }

    // The menu's entry, as the user reaches it.
    void checkFromMenu()
    {
        QTest::mouseClick(qobject_cast<TitleBarButton *>(window->mainPage()->moreButton())->button(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([] { return shown<TitleBarMoreDialog>() != nullptr; }));
        QTest::mouseClick(shown<TitleBarMoreDialog>()->updateRow(), Qt::LeftButton);
    }

    // The check at start, which says nothing unless it offers a version; `ended` turns true when it
    // has ended (any dialog it opens is open by then).
    static void checkQuietly(bool &ended)
    {
        ended = false;
        AppUtil::updateApp(false, true, nullptr, [&ended](UpdateCheck) { ended = true; });
    }

    // What the check ended with: "dialog V<version>", "current", "toast <text>" or "nothing". A
    // check from the menu always shows something; a quiet one is awaited through `ended`.
    QString outcome(const bool *ended = nullptr)
    {
        // A quiet check is awaited to its end: a view of the check before may still be leaving.
        if (ended)
            waitFor([ended] { return *ended; });
        else
            waitFor([] { return shown<UpdateDialog>() || shown<BWAlertDialog>() || !toastText().isEmpty(); });
        if (UpdateDialog *dialog = shown<UpdateDialog>()) {
            const QStringList texts = labels(dialog);
            return u"dialog "_s + texts.value(0).section(u' ', -1);
        }
        if (BWAlertDialog *alert = shown<BWAlertDialog>())
            return labels(alert->content()).join(u'|') == u"Vellora Currently the latest version"_s
                       ? u"current"_s
                       : u"alert "_s + labels(alert->content()).join(u'|');
        if (!toastText().isEmpty())
            return u"toast "_s + toastText();
        return u"nothing"_s;
    }

    static QStringList labels(QWidget *widget)
    {
        QStringList texts;
        for (const QLabel *label : widget->findChildren<QLabel *>())
            texts << label->text();
        return texts;
    }
    void closeAll()
    {
        while (layer().popupCount() > 0)
            layer().dismiss();
        QTest::qWait(50);
    }

};

} // namespace

TEST_F(UpdateDialogTest, VersionsCompareAsNumbersAndOnlyAnAnswerSaysTheApplicationIsCurrent)
{
    const struct
    {
        const char *what;
        const char *version; // null: the service does not answer
        bool manual;
        const char *outcome;
    } rows[] = {
        {"two-digit part is newer", "1.0.10", true, "dialog V1.0.10"},
        {"two-digit part is newer, quiet", "1.0.10", false, "dialog V1.0.10"},
        {"the installed version", "1.0.9", true, "current"},
        {"the installed version with a V", "V1.0.9", true, "current"},
        {"the installed version, quiet", "1.0.9", false, "nothing"},
        {"older", "1.0.8", true, "current"},
        {"older, quiet", "1.0.8", false, "nothing"},
        {"newer minor", "1.1", true, "dialog V1.1"},
        {"no answer, quiet", nullptr, false, "nothing"},
        {"no answer", nullptr, true, "toast Network error, please check your network and try again"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        closeAll();
        ASSERT_TRUE(changeServiceHost(row.version ? service.baseUrl() : u"http://127.0.0.1:1"_s));
        if (row.version)
            answer(QString::fromLatin1(row.version));
        bool ended = true;
        if (row.manual)
            checkFromMenu();
        else
            checkQuietly(ended);
        EXPECT_EQ(outcome(row.manual ? nullptr : &ended), QString::fromLatin1(row.outcome));
    }
}

TEST_F(UpdateDialogTest, AnOfferOpensOnlyTheStorePage)
{
    answer(u"2.0.0"_s);
    checkFromMenu();
    ASSERT_EQ(outcome(), u"dialog V2.0.0"_s);
    UpdateDialog *dialog = shown<UpdateDialog>();
    EXPECT_TRUE(labels(dialog).contains(u"Current version V1.0.9"_s));
    EXPECT_TRUE(labels(dialog).contains(u"Faster printing"_s));
    ASSERT_NE(dialog->actionBar()->negativeButton(), nullptr);
    QTest::mouseClick(dialog->actionBar()->positiveButton(), Qt::LeftButton);
    EXPECT_EQ(launcher.launched, QList<QUrl>{QUrl(QString::fromLatin1(LaunchUtil::storePageAddress))});
    EXPECT_TRUE(waitFor([] { return !layer().isShowing(DialogTag::update); }));

    checkFromMenu();
    ASSERT_EQ(outcome(), u"dialog V2.0.0"_s);
    QTest::mouseClick(shown<UpdateDialog>()->actionBar()->negativeButton(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([] { return !layer().isShowing(DialogTag::update); }));
    EXPECT_EQ(launcher.launched.size(), 1) << "later opens nothing";
}

TEST_F(UpdateDialogTest, AForcedOfferSurvivesTheMaskAndItsButton)
{
    answer(u"3.0.0"_s, u"FORCE"_s);
    AppUtil::updateApp(true, true);
    ASSERT_EQ(outcome(), u"dialog V3.0.0"_s);
    UpdateDialog *dialog = shown<UpdateDialog>();
    EXPECT_EQ(dialog->actionBar()->negativeButton(), nullptr);
    QTest::mouseClick(layer().topView()->parentWidget(), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::qWait(100);
    EXPECT_TRUE(layer().isShowing(DialogTag::update));
    QTest::mouseClick(dialog->actionBar()->positiveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !launcher.launched.isEmpty(); }));
    EXPECT_TRUE(layer().isShowing(DialogTag::update));
    EXPECT_EQ(launcher.launched.size(), 1);
}
