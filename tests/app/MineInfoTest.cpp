// The profile dialog through its routine against the fake service: what it shows of the user and
// the account's settings, and every change made through its real links and dialogs, each sent with
// all twelve profile keys in order; the avatar through the crop editor and a presigned upload.
#include "AccountFixture.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "AreaCheckCell.h"
#include "AreaCheckPage.h"
#include "DateDialog.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "FakeEndpoints.h"
#include "ImageEditMenuBar.h"
#include "ImageEditPage.h"
#include "ImageCropView.h"
#include "LoginInput.h"
#include "LoginTextField.h"
#include "MineInfoLeftBar.h"
#include "MineInfoPage.h"
#include "MineInfoRightBar.h"
#include "MineInfoUtil.h"
#include "PickUtil.h"
#include "PictureSamples.h"
#include "PwdSetForm.h"
#include "SetPwdSetPage.h"
#include "ScriptedPlatform.h"
#include "UserUtil.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/BWTextField.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogActionBar.h"
#include "design/dialog/BWSinglePickerDialog.h"
#include "design/dialog/BWSinglePickerWidget.h"
#include "fluent/FluentOneLineText.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Birthday, area, industry and avatar are left unset, which the tests rely on: the industry picker
// opens without a selection, and the avatar counts as changed once it is no longer empty.
UserProfileBean annsProfile()
{
    UserProfileBean profile;
    profile.nickname = u"Ann"_s;
    profile.locale = u"en_US"_s;
    profile.signature = u"hello"_s;
    profile.gender = u"MALE"_s;
    return profile;
}

class MineInfoTest : public AccountTest
{
protected:
    // The base goes first because it prepares the service that the reply is scripted on. The
    // classifications hold a nested industry and one entry that is none: Retail and its child
    // Groceries are industries, Scenes is not.
    void SetUp() override
    {
        AccountTest::SetUp();
        PickUtil::setPicker(&picker);
        service.reply(u"GET"_s, u"/api/v1/classification/structures"_s, FakeReply::envelope(Json::parse(R"([
            {"id": "A", "name": "Retail", "is_industry": 1, "children": [{"id": "A1", "name": "Groceries", "is_industry": 1}]},
            {"id": "B", "name": "Scenes", "is_industry": 0}])")));
        eventBus().on<UserProfileRefreshEvent>(&listener, [this](const UserProfileRefreshEvent &) { ++profileEvents; });
    }
    // PickUtil was given a pointer to the picker, a member of this fixture, so it is cleared
    // before the fixture is destroyed.
    void TearDown() override
    {
        PickUtil::setPicker(nullptr);
        AccountTest::TearDown();
    }

    MineInfoPage *open(const UserProfileBean &profile, const Json &settings = Json::object())
    {
        return open(profile, FakeReply::envelope(settings));
    }
    // The settings reply and the user are in place before the dialog is shown, as it asks for the
    // settings on opening and shows the user. The result is null when the dialog is not on top, so
    // callers check it first.
    MineInfoPage *open(const UserProfileBean &profile, const FakeReply &settingsReply)
    {
        service.reply(u"GET"_s, settingsPath, settingsReply);
        signIn(profile);
        loadAreas();
        showMineInfoDialog();
        return topPage<MineInfoPage>();
    }

    // Waits for the profile change number `count` to be answered and the dialog to show it.
    testing::AssertionResult changed(int count, const std::function<bool()> &shown)
    {
        // The count is the total since the requests were last cleared, not the number of new ones,
        // and must match exactly: one request too many makes the wait fail as well. The shown
        // condition runs only once the count fits. Pass at least 1, since last() below needs an
        // entry.
        if (!waitFor([&] { return profileChanges().size() == count && shown(); }))
            return testing::AssertionFailure() << profileChanges().size() << " changes sent";
        const Json last = profileChanges().last();
        if (keysOf(last) != profileKeys())
            return testing::AssertionFailure() << "keys: " << last.dump();
        return testing::AssertionSuccess();
    }

    // A picture on disk for the image picker to answer with.
    QString pictureFile() const
    {
        // The QFile closes when this returns, which flushes the bytes before the picker hands out
        // the path.
        const QString path = home() + u"/face.png"_s;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(encodedPicture(cornersPicture(), "png")) > 0);
        return path;
    }

    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    const QString settingsPath = u"/api/v1/user/query-user-setting"_s;
    ScriptedPicker picker;
    QObject listener;
    int profileEvents = 0;
};

} // namespace

TEST_F(MineInfoTest, EveryChangeSendsAllTwelveKeysInOrderAndKeepsTheOthers)
{
    // One dialog goes through all the steps, so each builds on the earlier ones: the expected
    // count rises from 1 to 5, then starts again at 1 after the requests are cleared for the
    // avatar.
    MineInfoPage *page = open(annsProfile());
    ASSERT_NE(page, nullptr);
    MineInfoLeftBar *left = page->leftBar();

    // Nickname: the input alert, sent untrimmed.
    click(left->nickLink());
    ASSERT_TRUE(waitFor([] { return topPage<BWAlertDialog>() != nullptr; }));
    auto *field = topPage<BWAlertDialog>()->findChild<QLineEdit *>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), u"Ann"_s);
    field->selectAll();
    QTest::keyClicks(field, QString(20, u'x'));
    EXPECT_EQ(field->text(), QString(16, u'x')) << "at most 16 characters";
    // The leading space shows whether the text is trimmed: it must reach both the label and the
    // request.
    field->selectAll();
    QTest::keyClicks(field, u" Bea"_s);
    click(topPage<BWAlertDialog>()->actionBar()->positiveButton());
    ASSERT_TRUE(changed(1, [&] { return left->nickname()->text() == u" Bea"_s; })) << profileChanges().last().dump();
    EXPECT_EQ(profileChanges().last()["nickname"], " Bea");
    EXPECT_EQ(profileChanges().last()["signature"], "hello") << "never changed here";
    EXPECT_TRUE(waitFor([&] { return profileEvents == 1 && toasts().contains(translate("success_change")); }));

    // Gender: the centred picker, preselected on the current gender.
    click(left->genderLink());
    ASSERT_TRUE(waitFor([] { return topPage<BWSinglePickerDialog>() != nullptr; }));
    auto *genders = topPage<BWSinglePickerDialog>();
    EXPECT_EQ(genders->selection(), std::optional<int>(0));
    chooseFrom(genders->selectionField(), 1);
    click(genders->findChild<BWDialogActionBar *>()->positiveButton());
    ASSERT_TRUE(changed(2, [&] { return left->gender()->text() == translate("mine_gender_female"); }));
    EXPECT_EQ(profileChanges().last()["gender"], "FEMALE");
    EXPECT_EQ(profileChanges().last()["nickname"], " Bea") << "the earlier change is not sent back";

    // Birthday: the calendar, sent as yyyy-MM-dd.
    click(left->dateLink());
    ASSERT_TRUE(waitFor([] { return topPage<DateDialog>() != nullptr; }));
    // The expected date is built from the month the calendar shows, so the test does not assume
    // which month that is, and day 18 exists in every month.
    QCalendarWidget *month = topPage<DateDialog>()->firstMonth();
    const QString day = QDate(month->yearShown(), month->monthShown(), 18).toString(u"yyyy-MM-dd"_s);
    clickDay(month, 18);
    ASSERT_TRUE(changed(3, [&] { return left->birthday()->text() == day; }));
    EXPECT_EQ(profileChanges().last()["birthday"], day.toStdString());

    // Area: the area chooser.
    click(left->areaLink());
    ASSERT_TRUE(waitFor([] { return topPage<AreaCheckPage>() != nullptr; }));
    auto *areas = topPage<AreaCheckPage>();
    chooseFrom(areas->cells()[0]->field(), 0);
    chooseFrom(areas->cells()[1]->field(), 1);
    click(areas->actionBar()->positiveButton());
    ASSERT_TRUE(changed(4, [&] { return left->area()->text() == u"China Beijing"_s; }));
    EXPECT_EQ(profileChanges().last()["country_code"], "CN");
    EXPECT_EQ(profileChanges().last()["province_code"], "BJ");

    // Industry: the classifications marked as industries, loaded first.
    click(left->tradeLink());
    ASSERT_TRUE(waitFor([] { return topPage<BWSinglePickerDialog>() != nullptr; }));
    auto *industries = topPage<BWSinglePickerDialog>();
    EXPECT_EQ(industries->selection(), std::nullopt);
    // Retail and its child share one flat list, so row 1 is Groceries and must come back as the id
    // A1.
    chooseFrom(industries->selectionField(), 1);
    click(industries->findChild<BWDialogActionBar *>()->positiveButton());
    ASSERT_TRUE(changed(5, [&] { return left->industry()->text() == u"Groceries"_s; }));
    EXPECT_EQ(profileChanges().last()["industry_id"], "A1");
    EXPECT_EQ(profileChanges().last()["industry_name"], "Groceries");

    // Avatar: the picked picture, cropped round, uploaded through the presigned form.
    picker.answers = {pictureFile()};
    // Clearing also drops the five earlier profile changes, so the avatar change is counted as 1
    // and the presigned and storage requests below are the upload's own.
    service.clearRequests();
    click(left->avatar());
    ASSERT_TRUE(waitFor([] { return topPage<ImageEditPage>() != nullptr; }));
    auto *crop = topPage<ImageEditPage>();
    // A child widget in Qt starts 100 pixels wide, so a width over 100 means it has been laid out;
    // before that the crop frame would be measured on a view without its real size.
    ASSERT_TRUE(waitFor([&] { return crop->cropView()->isVisible() && crop->cropView()->width() > 100; }));
    const QRectF frame = crop->cropView()->cropRect();
    EXPECT_NEAR(frame.width(), frame.height(), 1.0) << "a square crop for the round avatar";
    click(crop->menuBar()->finishButton());
    ASSERT_TRUE(changed(1, [] { return !currentUser().profile.avatar.isEmpty(); }));
    const QList<RecordedRequest> presigned = service.requestsTo(u"/api/v1/oss/presigned"_s);
    ASSERT_EQ(presigned.size(), 1);
    EXPECT_EQ(Json::parse(presigned[0].body.toStdString()).value("filename", ""), "avatar.png");
    const QList<RecordedRequest> stored = service.requestsTo(QLatin1String(fakeStoragePath));
    ASSERT_EQ(stored.size(), 1);
    const QList<FormPart> parts = multipartParts(stored[0]);
    ASSERT_FALSE(parts.isEmpty());
    const QImage uploaded = QImage::fromData(parts.last().body, "PNG");
    ASSERT_FALSE(uploaded.isNull()) << "the cropped picture as PNG";
    EXPECT_EQ(uploaded.width(), uploaded.height());
    const Json last = profileChanges().last();
    // The avatar sent must be the one kept for the user, and the industry and gender chosen
    // earlier must travel with it, since each change sends the whole profile.
    EXPECT_EQ(last["avatar"], currentUser().profile.avatar.toStdString());
    EXPECT_EQ(last["industry_id"], "A1");
    EXPECT_EQ(last["gender"], "FEMALE");
    // The count of 2 covers the nickname and the avatar: the gender, birthday, area and industry
    // changes in between raise no refresh event.
    EXPECT_TRUE(waitFor([&] { return profileEvents == 2 && toasts().contains(translate("success_upload")); }));
}

TEST_F(MineInfoTest, ANicknameConfirmedAfterTheProfileClosedChangesNothing)
{
    MineInfoPage *page = open(annsProfile());
    ASSERT_NE(page, nullptr);
    // Both dialogs go away during the test, so they are held by QPointer, which turns null when
    // its object is deleted and can be waited on.
    const QPointer<MineInfoPage> watched(page);
    click(page->leftBar()->nickLink());
    ASSERT_TRUE(waitFor([] { return topPage<BWAlertDialog>() != nullptr; }));
    const QPointer<BWAlertDialog> alert = topPage<BWAlertDialog>();
    auto *field = alert->findChild<QLineEdit *>();
    ASSERT_NE(field, nullptr);
    field->selectAll();
    QTest::keyClicks(field, u"Bea"_s);

    // The profile is dismissed from under its own question. The alert must outlive it, or there
    // would be no button left to click.
    dismissMineInfoDialog();
    ASSERT_TRUE(waitFor([&] { return watched.isNull(); })) << "the profile is gone";
    ASSERT_FALSE(alert.isNull()) << "its question still shows";
    click(alert->actionBar()->positiveButton());

    // Had the answer reached the profile, its change would be under way under the loading view.
    EXPECT_FALSE(layer().loadingShowing());
    EXPECT_TRUE(waitFor([&] { return alert.isNull(); })) << "the question closes as usual";
    EXPECT_FALSE(layer().loadingShowing());
    EXPECT_TRUE(profileChanges().isEmpty());
    EXPECT_EQ(currentUser().profile.nickname, u"Ann"_s);
}

TEST_F(MineInfoTest, ShowsTheUserAndTheAccountSettings)
{
    // Each row leaves one contact empty, so the pair covers a bound and an unbound phone and
    // email, and both states of has_password with the link text and dialog that belong to each.
    const struct
    {
        const char *name;
        Json settings;
        QString phone, email, password;
        const char *link;
        QString opens; // the dialog the link opens
    } rows[] = {
        {"with password", Json{{"pnumber", "13800000000"}, {"email", ""}, {"has_password", true}}, u"13800000000"_s,
         translate("generic_bound_not"), translate("login_pwd_change"), "generic_modify", DialogTag::setPwd},
        {"without password", Json{{"pnumber", ""}, {"email", "ann@example.com"}, {"has_password", false}},
         translate("generic_bound_not"), u"ann@example.com"_s, translate("generic_no_set"), "generic_setting", DialogTag::setPwdSet},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        UserProfileBean profile = annsProfile();
        profile.birthday = u"1990-02-03"_s;
        MineInfoPage *page = open(profile, row.settings);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->size(), QSize(856, 570));
        MineInfoRightBar *right = page->rightBar();
        // These texts come with the settings answer, after the dialog is already open; the
        // password texts below are read without a wait because they come from the same answer.
        ASSERT_TRUE(waitFor([&] { return right->phone()->text() == row.phone && right->email()->text() == row.email; }));
        EXPECT_EQ(right->password()->text(), row.password);
        EXPECT_EQ(right->passwordLink()->options().text, translate(row.link));

        MineInfoLeftBar *left = page->leftBar();
        EXPECT_EQ(left->accountNumber()->text(), u"u1"_s);
        EXPECT_EQ(left->gender()->text(), translate("mine_gender_male"));
        EXPECT_EQ(left->birthday()->text(), u"1990-02-03"_s);
        EXPECT_EQ(left->industry()->text(), translate("generic_no_set"));
        EXPECT_NE(left->industry()->palette().color(QPalette::WindowText), left->birthday()->palette().color(QPalette::WindowText))
            << "not set shows in grey";
        click(left->copyButton());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), u"u1"_s);
        EXPECT_TRUE(toasts().contains(translate("success_copy")));

        click(right->passwordLink());
        ASSERT_TRUE(waitFor([&] { return layer().isShowing(row.opens); }));
        layer().dismiss(row.opens);
        ASSERT_TRUE(waitFor([] { return topPage<MineInfoPage>() != nullptr; }));
        // The dialog must be gone before the next pass opens its own, or topPage could return the
        // old one.
        dismissMineInfoDialog();
        ASSERT_TRUE(waitFor([] { return topPage<MineInfoPage>() == nullptr; }));
    }
}

// The first-password dialog asks no code, so it would replace a password already set: the row
// opens it only on the service's word that none is set, never before the settings came or after
// they failed.
TEST_F(MineInfoTest, ThePasswordRowWaitsForTheServicesWordOnThePassword)
{
    // An empty opens stands for the disabled link as well: the loop derives from it whether the
    // link is enabled, whether the password text is blank and whether a dialog shows.
    const struct
    {
        const char *name;
        FakeReply reply;
        std::function<bool(MineInfoPage *)> answered; // the state the row is clicked in
        const char *link;
        QString opens; // empty: nothing opens
    } rows[] = {
        {"after a failed reply", FakeReply::envelope(nullptr, 1, u"settings unavailable"_s),
         [this](MineInfoPage *) { return toasts().contains(u"settings unavailable"_s); }, "generic_setting", {}},
        {"after a reply with a password", FakeReply::envelope(Json{{"pnumber", ""}, {"email", ""}, {"has_password", true}}),
         [](MineInfoPage *page) { return page->rightBar()->password()->text() == translate("login_pwd_change"); },
         "generic_modify", DialogTag::setPwd},
        // Held until the test is over.
        {"before the reply", FakeReply::envelope(Json{{"pnumber", ""}, {"email", ""}, {"has_password", true}}).delayed(60000),
         [this](MineInfoPage *) { return service.requestsTo(settingsPath).size() == 1; }, "generic_setting", {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The row that waits for a request needs a count of 1 for this pass alone, without the
        // requests of the passes before.
        service.clearRequests();
        MineInfoPage *page = open(annsProfile(), row.reply);
        ASSERT_NE(page, nullptr);
        // Each row has its own sign that its state is reached: the toast of the error, the changed
        // password text, or merely the request having arrived while its answer is held.
        ASSERT_TRUE(waitFor([&] { return row.answered(page); }));
        BWButton *link = page->rightBar()->passwordLink();
        EXPECT_EQ(link->options().text, translate(row.link));
        EXPECT_EQ(link->isEnabled(), !row.opens.isEmpty());
        if (row.opens.isEmpty()) {
            EXPECT_TRUE(page->rightBar()->password()->text().isEmpty()) << "neither set nor unset is claimed";
        }

        click(link);
        if (!row.opens.isEmpty()) {
            ASSERT_TRUE(waitFor([&] { return layer().isShowing(row.opens); }));
            layer().dismiss(row.opens);
        } else {
            // Runs the queued events, so a dialog opened by the click would have its chance to
            // appear before the profile is checked to be still on top.
            QCoreApplication::processEvents();
            EXPECT_EQ(topPage<MineInfoPage>(), page) << "nothing opened over the profile";
        }
        EXPECT_FALSE(layer().isShowing(DialogTag::setPwdSet));
        ASSERT_TRUE(waitFor([&] { return topPage<MineInfoPage>() == page; }));
        dismissMineInfoDialog();
        ASSERT_TRUE(waitFor([] { return topPage<MineInfoPage>() == nullptr; }));
    }
}

// A first password set from the row: until the service's settings say so again, the row opens
// neither dialog, then it offers the change.
TEST_F(MineInfoTest, AFirstPasswordMakesTheRowWaitForTheSettingsAgain)
{
    MineInfoPage *page = open(annsProfile(), Json{{"pnumber", "13800000000"}, {"email", ""}, {"has_password", false}});
    ASSERT_NE(page, nullptr);
    MineInfoRightBar *right = page->rightBar();
    ASSERT_TRUE(waitFor([&] { return right->passwordLink()->isEnabled(); }));
    click(right->passwordLink());
    ASSERT_TRUE(waitFor([] { return topPage<SetPwdSetPage>() != nullptr; }));

    // Both replies are scripted before the form is confirmed, as the confirmation sends the
    // password and then the settings are asked for again. The 5000 ms delay opens a gap in which
    // the row can be examined; it has to stay shorter than the limit of waitFor, which waits for
    // that answer further down.
    service.reply(u"POST"_s, u"/api/v1/user/set-password"_s, FakeReply::envelope(nullptr));
    service.reply(u"GET"_s, settingsPath,
                  FakeReply::envelope(Json{{"pnumber", "13800000000"}, {"email", ""}, {"has_password", true}}).delayed(5000));
    PwdSetForm *form = topPage<SetPwdSetPage>()->form();
    QTest::keyClicks(form->passwordInput()->textField()->field()->lineEdit(), u"first1"_s);
    QTest::keyClicks(form->confirmationInput()->textField()->field()->lineEdit(), u"first1"_s);
    click(form->confirmButton());
    // One settings request came from opening the dialog, so the second is the one made after the
    // password was set. The profile must also be on top again for its link to be clicked.
    ASSERT_TRUE(waitFor([&] { return service.requestsTo(settingsPath).size() == 2 && topPage<MineInfoPage>() == page; }));
    ASSERT_EQ(right->passwordLink()->options().text, translate("generic_setting")) << "the new settings are still out";
    EXPECT_FALSE(right->passwordLink()->isEnabled());
    // A click in the gap must do nothing: the service has accepted a password, and the
    // first-password dialog would offer to set it over again.
    click(right->passwordLink());
    QCoreApplication::processEvents();
    EXPECT_FALSE(layer().isShowing(DialogTag::setPwdSet));

    ASSERT_TRUE(waitFor([&] { return right->passwordLink()->options().text == translate("generic_modify"); }));
    EXPECT_TRUE(right->passwordLink()->isEnabled());
    EXPECT_EQ(right->password()->text(), translate("login_pwd_change"));
}

TEST_F(MineInfoTest, TheGenderPickerOpensOnTheCurrentGender)
{
    // The rows follow the picker's order: male 0, female 1, unknown 2. A code outside these, such
    // as OTHER, must leave the picker without a selection rather than fall back to an entry.
    const struct
    {
        const char *code;
        std::optional<int> selected;
    } rows[] = {{"MALE", 0}, {"FEMALE", 1}, {"UNKNOWN", 2}, {"OTHER", std::nullopt}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.code);
        UserProfileBean profile = annsProfile();
        profile.gender = QString::fromLatin1(row.code);
        MineInfoPage *page = open(profile);
        ASSERT_NE(page, nullptr);
        click(page->leftBar()->genderLink());
        ASSERT_TRUE(waitFor([] { return topPage<BWSinglePickerDialog>() != nullptr; }));
        EXPECT_EQ(topPage<BWSinglePickerDialog>()->selection(), row.selected);
        // Each pass leaves by the negative button, so the check after the loop can show that
        // merely opening the picker sent no change for any of the four codes.
        click(topPage<BWSinglePickerDialog>()->findChild<BWDialogActionBar *>()->negativeButton());
        ASSERT_TRUE(waitFor([] { return topPage<MineInfoPage>() != nullptr; }));
        dismissMineInfoDialog();
        ASSERT_TRUE(waitFor([] { return topPage<MineInfoPage>() == nullptr; }));
    }
    EXPECT_TRUE(profileChanges().isEmpty());
}

TEST_F(MineInfoTest, AFailedAvatarUploadChangesNothing)
{
    MineInfoPage *page = open(annsProfile());
    ASSERT_NE(page, nullptr);
    // Takes the place of the working reply the fixture gives for this request, so the upload fails
    // when it asks for the presigned form.
    service.reply(u"POST"_s, u"/api/v1/oss/presigned"_s, FakeReply::text(500, "down"));
    picker.answers = {pictureFile()};
    click(page->leftBar()->avatar());
    ASSERT_TRUE(waitFor([] { return topPage<ImageEditPage>() != nullptr; }));
    auto *crop = topPage<ImageEditPage>();
    ASSERT_TRUE(waitFor([&] { return crop->cropView()->isVisible() && crop->cropView()->width() > 100; }));
    click(crop->menuBar()->finishButton());
    ASSERT_TRUE(waitFor([&] { return service.requestsTo(u"/api/v1/oss/presigned"_s).size() == 1 && topPage<MineInfoPage>() == page; }));
    // The checks below expect things not to have happened, so they mean something only after the
    // loading view has gone and the upload has ended.
    ASSERT_TRUE(waitFor([] { return !layer().loadingShowing(); })) << "the refused upload has ended";
    EXPECT_TRUE(profileChanges().isEmpty());
    EXPECT_TRUE(currentUser().profile.avatar.isEmpty());
    EXPECT_EQ(profileEvents, 0);
    EXPECT_FALSE(toasts().contains(translate("success_upload")));
}
