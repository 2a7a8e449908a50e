// The feedback form through its widgets against the fake service: each picture through a presigned
// upload before the submission, the submission's keys in order, the refusals, the picture cap and
// the emoji picker.
#include "FeedbackFixture.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "AppTranslation.h"
#include "EmojiCatalog.h"
#include "EmojiGrid.h"
#include "EmojiPicker.h"
#include "EmojiRecents.h"
#include "EventBus.h"
#include "FakeEndpoints.h"
#include "FeedbackPictures.h"
#include "FeedbackSendPage.h"
#include "FeedbackSendUtil.h"
#include "FeedbackSendWidgets.h"
#include "FeedbackTabBar.h"
#include "LocaleUtil.h"
#include "PrinterUtil.h"
#include "UserUtil.h"
#include "WaitFor.h"
#include "design/BWButton.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Gives the tests short ways to the form's widgets. The accessors go through `page` on each call
// and don't check it, so openPage must come before any of them.
class FeedbackFormTest : public FeedbackTest
{
protected:
    void SetUp() override
    {
        FeedbackTest::SetUp();
        // The count starts at zero for each test, since GoogleTest builds a new fixture object
        // every time.
        eventBus().on<FeedbackRefreshEvent>(&listener, [this](const auto &) { ++refreshEvents; });
    }

    FeedbackSendPage *form() const { return page->sendPage(); }
    FeedbackSendUtil *util() const { return page->sendUtil(); }
    QPlainTextEdit *description() const
    {
        // The cast gives null if the field's editor is of another class, and the callers use the
        // result unchecked.
        return qobject_cast<QPlainTextEdit *>(form()->contentWidget()->field()->editor());
    }
    QLineEdit *contact() const { return form()->phoneWidget()->field()->lineEdit(); }

    void typeDescription(const QString &text)
    {
        // Selecting everything first makes the first typed character replace the old text. The
        // keys go through the editor one by one, as a user's would. An empty `text` types nothing
        // and leaves the old text standing.
        description()->setFocus();
        description()->selectAll();
        QTest::keyClicks(description(), text);
    }
    void addPicture(const QString &path)
    {
        // The answer is queued before the click, so the picker has it ready when the tile asks.
        // The wait is for exactly one more picture, so this helper suits only pictures that the
        // form accepts; the tests of refusals queue and click by themselves.
        picker.answers << path;
        const qsizetype before = util()->images().size();
        click(form()->imagesWidget()->addTile());
        EXPECT_TRUE(waitFor([&] { return util()->images().size() == before + 1; })) << "the picture was added";
    }
    // Clicks the submit button and waits until the loading view is gone again.
    void submit()
    {
        // The wait also ends when no view is up at all, so its passing doesn't prove that anything
        // was sent. The tests wait for the request or the toast separately.
        click(form()->submitButton());
        EXPECT_TRUE(waitFor([] { return !BWOverlayService::instance() || !BWOverlayService::instance()->topView(); }))
            << "the loading view closed";
    }

    QObject listener;
    int refreshEvents = 0;
};

// Two pictures must lead to two presigned requests, two uploads to the storage and one submission.
// The test then reads these requests back in that order and finally checks that the form was
// reset.
TEST_F(FeedbackFormTest, EachPictureUploadsThenTheSubmissionCarriesItsKeysInOrder)
{
    signIn(QStringLiteral("u-1"), QStringLiteral("ann@example.com"));
    // The quotes in the printer's name make the escaping in `additional` visible further down.
    PrinterUtil::setCurrentPrinter(QStringLiteral("Label P1 \"desk\""));
    openPage();
    EXPECT_EQ(contact()->text(), QStringLiteral("ann@example.com")) << "the contact is the user's e-mail address";

    // Tile 1 is the one sent as "BUG". Tile 0 is the initial choice, to which the form must return
    // after the submission.
    click(form()->typeWidget()->tile(1));
    typeDescription(QStringLiteral("  The label is cut off at the left  "));
    addPicture(pictureFile(QStringLiteral("one.png")));
    // Another name and another size give this file different bytes from the first, so a swapped
    // upload order would show in the comparison below.
    addPicture(pictureFile(QStringLiteral("two.png"), QSize(20, 60)));
    submit();

    ASSERT_TRUE(waitFor([&] { return requestsTo("/api/v1/feedback/submit").size() == 1; }));
    const QList<RecordedRequest> presigned = requestsTo("/api/v1/oss/presigned");
    ASSERT_EQ(presigned.size(), 2);
    for (const RecordedRequest &request : presigned) {
        const Json body = Json::parse(request.body.toStdString());
        const QString name = QString::fromStdString(body.at("filename").get<std::string>());
        bool digits = false;
        // The conversion fails on anything beyond a number, so a name with an extension, such as
        // "123.png", would not pass.
        name.toLongLong(&digits);
        EXPECT_TRUE(digits) << "the file name is the time in milliseconds: " << name.toStdString();
    }
    const QList<RecordedRequest> stored = requestsTo(fakeStoragePath);
    ASSERT_EQ(stored.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(stored[i].header("Authorization").has_value()) << "no token goes to the storage";
        const QList<FormPart> parts = multipartParts(stored[i]);
        // The position of each part is checked along with its name: the form fields come first and
        // the file last, at index 3, where the byte comparison below picks it up.
        ASSERT_EQ(parts.size(), 4);
        EXPECT_EQ(parts[0].name, "policy");
        EXPECT_EQ(parts[1].name, "x-amz-signature");
        EXPECT_EQ(parts[2].name, "key");
        EXPECT_EQ(parts[3].name, "file");
    }
    for (int i = 0; i < 2; ++i) {
        QFile file(pictures.filePath(i == 0 ? QStringLiteral("one.png") : QStringLiteral("two.png")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(multipartParts(stored[i])[3].body, file.readAll()) << "the pictures go in their order, unchanged";
    }

    const RecordedRequest submitted = requestsTo("/api/v1/feedback/submit").first();
    // The order is compared on the key list, because the lookups by name that follow would pass in
    // any order.
    EXPECT_EQ(keysOf(submitted.body),
              (QStringList{QStringLiteral("type"), QStringLiteral("app_version"), QStringLiteral("device_info"),
                           QStringLiteral("content"), QStringLiteral("contact"), QStringLiteral("artifacts"),
                           QStringLiteral("additional")}));
    const Json body = Json::parse(submitted.body.toStdString());
    EXPECT_EQ(body.at("type"), "BUG");
    EXPECT_EQ(body.at("content"), "  The label is cut off at the left  ") << "sent as typed, blanks kept";
    EXPECT_EQ(body.at("contact"), "ann@example.com");
    // The fake service hands out the same object for both uploads, so the two links are equal.
    // This checks their number and form; the order of the pictures is covered by the byte
    // comparison above.
    const std::string storage =
        (service.baseUrl() + QLatin1String(fakeStoragePath) + QStringLiteral("/uploads/fake-object")).toStdString();
    EXPECT_EQ(body.at("artifacts"), Json::parse("[{\"link\":\"" + storage + "\"},{\"link\":\"" + storage + "\"}]"));
    // The value is a string holding JSON, not a nested object. In the raw literal the backslash
    // before each quote is a real character of that string, left from escaping the printer's name.
    EXPECT_EQ(body.at("additional"), R"({"version":1,"payload":"Label P1 \"desk\""})") << "compact JSON text";
    EXPECT_TRUE(body.at("device_info").is_string());

    // The checks after this line don't wait, so the toast and the cleared form must be in place
    // once the event has been counted.
    ASSERT_TRUE(waitFor([&] { return refreshEvents == 1; })) << "the records are told to reload";
    EXPECT_TRUE(toasts.shown.contains(translate("success_feedback")));
    EXPECT_TRUE(description()->toPlainText().isEmpty());
    EXPECT_TRUE(util()->images().isEmpty());
    EXPECT_TRUE(form()->typeWidget()->tile(0)->selected());
    EXPECT_EQ(contact()->text(), QStringLiteral("ann@example.com")) << "the contact stays";
}

// Covers the sparsest submission: no tile clicked, no printer, no picture. The two missing values
// are treated differently, as `additional` is left out of the body while `artifacts` is sent as an
// empty array.
TEST_F(FeedbackFormTest, WithoutPrinterOrPicturesNoAdditionalAndNoArtifacts)
{
    signIn(QStringLiteral("u-2"), QString(), QStringLiteral("13800000000"));
    openPage();
    EXPECT_EQ(contact()->text(), QStringLiteral("13800000000")) << "without an e-mail address, the phone number";
    // Ten characters are just enough; the refusal test shows that nine are not.
    typeDescription(QStringLiteral("0123456789"));
    submit();
    ASSERT_TRUE(waitFor([&] { return requestsTo("/api/v1/feedback/submit").size() == 1; }));
    const RecordedRequest submitted = requestsTo("/api/v1/feedback/submit").first();
    EXPECT_FALSE(keysOf(submitted.body).contains(QStringLiteral("additional")));
    const Json body = Json::parse(submitted.body.toStdString());
    EXPECT_EQ(body.at("type"), "SUGGESTION");
    EXPECT_EQ(body.at("artifacts"), Json::array());
    EXPECT_TRUE(requestsTo("/api/v1/oss/presigned").isEmpty());
}

TEST_F(FeedbackFormTest, AFailedUploadSubmitsNothingAndKeepsTheForm)
{
    signIn();
    openPage();
    // The first picture is stored, the second is refused by the storage.
    service.reply(QStringLiteral("POST"), QLatin1String(fakeStoragePath), FakeReply::text(500, "broken"));
    // The one-time reply is used up first and the standing one answers from then on: a.png gets
    // 204, b.png gets 500, and c.png must never be sent.
    service.replyOnce(QStringLiteral("POST"), QLatin1String(fakeStoragePath), FakeReply::text(204, QByteArray()));
    click(form()->typeWidget()->tile(2));
    typeDescription(QStringLiteral("A feature I would like to see"));
    addPicture(pictureFile(QStringLiteral("a.png")));
    addPicture(pictureFile(QStringLiteral("b.png")));
    addPicture(pictureFile(QStringLiteral("c.png")));
    submit();
    ASSERT_TRUE(waitFor([&] { return requestsTo(fakeStoragePath).size() == 2; }));
    // A request that must not come can't be waited for, so a wrongly sent third upload or
    // submission gets 200 ms to arrive before the counts are checked.
    QTest::qWait(200);
    EXPECT_EQ(requestsTo(fakeStoragePath).size(), 2) << "the third picture is not tried";
    EXPECT_TRUE(requestsTo("/api/v1/feedback/submit").isEmpty());
    EXPECT_EQ(refreshEvents, 0);
    // The text, all three pictures, the stored one included, and the chosen type stay, so the user
    // can submit again without entering anything twice.
    EXPECT_EQ(description()->toPlainText(), QStringLiteral("A feature I would like to see"));
    EXPECT_EQ(util()->images().size(), 3);
    EXPECT_TRUE(form()->typeWidget()->tile(2)->selected());
}

TEST_F(FeedbackFormTest, RefusalsSendNothing)
{
    signIn();
    openPage();
    struct Case
    {
        QString description;
        QString contact;
        const char *toast; // nullptr: sent
    };
    // The description is measured without its outer blanks: the first is 15 characters long but
    // only 9 count, so it is refused, while the third has 10 that count and passes. The contact is
    // not trimmed: empty is refused, three blanks are accepted. Each refused case has just one bad
    // field, so the toast names the right cause.
    const QList<Case> cases{
        {QStringLiteral("   123456789   "), QStringLiteral("x"), "hint_feedback"},
        {QStringLiteral("0123456789"), QString(), "hint_contact"},
        {QStringLiteral("  0123456789  "), QStringLiteral("   "), nullptr},
    };
    int sent = 0;
    for (const Case &entry : cases) {
        // Otherwise a toast left from an earlier case could satisfy the check of this one.
        toasts.shown.clear();
        typeDescription(entry.description);
        contact()->setFocus();
        contact()->selectAll();
        // Typing an empty string sends no key and would leave the user's e-mail address in the
        // field, so Backspace deletes the selected text instead.
        if (entry.contact.isEmpty())
            QTest::keyClick(contact(), Qt::Key_Backspace);
        else
            QTest::keyClicks(contact(), entry.contact);
        submit();
        if (entry.toast) {
            EXPECT_TRUE(waitFor([&] { return toasts.shown.contains(translate(entry.toast)); })) << entry.toast;
        } else {
            // The requests pile up over the cases, so the count expected is a running total and
            // the newest request is the last one.
            ++sent;
            ASSERT_TRUE(waitFor([&] { return requestsTo("/api/v1/feedback/submit").size() == sent; }));
            const Json body = Json::parse(requestsTo("/api/v1/feedback/submit").last().body.toStdString());
            EXPECT_EQ(body.at("content"), "  0123456789  ");
            EXPECT_EQ(body.at("contact"), "   ") << "a contact of blanks passes as typed";
        }
        // Checked after refused and accepted cases alike: a refusal must leave the total where it
        // was.
        EXPECT_EQ(requestsTo("/api/v1/feedback/submit").size(), sent) << entry.description.toStdString();
    }
}

TEST_F(FeedbackFormTest, ThreePicturesAtMostAndTooLargeOnesRefused)
{
    signIn();
    openPage();
    auto *images = form()->imagesWidget();
    addPicture(pictureFile(QStringLiteral("1.png")));
    addPicture(pictureFile(QStringLiteral("2.png")));
    addPicture(pictureFile(QStringLiteral("3.png")));
    EXPECT_FALSE(images->addTile()->isVisible()) << "no add tile beside three pictures";
    ASSERT_TRUE(waitFor([&] { return images->cells().size() == 3; }));

    FeedbackSendImageCell *second = images->cells()[1];
    // No real pointer moves in the test, so the cell gets its enter event by hand and must report
    // itself hovered before its delete button is clicked.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(second, &enter);
    ASSERT_TRUE(second->hovered());
    click(second->deleteButton());
    ASSERT_TRUE(waitFor([&] { return util()->images().size() == 2 && images->addTile()->isVisible(); }))
        << "deleting one brings the add tile back";

    toasts.shown.clear();
    // Only two pictures are left at this point, so the refusal can come from the size alone and
    // not from the limit of three. One byte over the cap is refused here, and exactly the cap is
    // accepted below.
    picker.answers << largeFile(QStringLiteral("huge.png"), FeedbackPictures::maxBytes + 1);
    click(images->addTile());
    EXPECT_TRUE(waitFor([&] { return toasts.shown.contains(translate("hint_feedback_img_too_large")); }));
    EXPECT_EQ(util()->images().size(), 2) << "a picture over the cap is not taken";
    picker.answers << largeFile(QStringLiteral("edge.png"), FeedbackPictures::maxBytes);
    click(images->addTile());
    EXPECT_TRUE(waitFor([&] { return util()->images().size() == 3; })) << "a picture of exactly the cap is taken";
}

// The file dialog's filter goes by the name: a file whose bytes are no picture is refused, named.
TEST_F(FeedbackFormTest, AFileThatIsNoPictureIsRefusedAndNamed)
{
    signIn();
    openPage();
    const QString fake = pictures.filePath(QStringLiteral("fake.png"));
    QFile file(fake);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("only some text, named like a picture\n");
    file.close();

    // Queued and clicked directly, since addPicture would wait for a picture that must not be
    // added.
    picker.answers << fake;
    click(form()->imagesWidget()->addTile());
    EXPECT_TRUE(waitFor([&] {
        // The toast carries the bare file name, not the path in the temporary directory.
        return toasts.shown.contains(translate(QStringLiteral("hint_feedback_img_unreadable"), {QStringLiteral("fake.png")}));
    })) << toasts.shown.join(u'|').toStdString();
    EXPECT_TRUE(util()->images().isEmpty());
    // A good picture right after the refusal shows that the form still accepts pictures.
    addPicture(pictureFile(QStringLiteral("1.png")));
}

// One picker stays open through the whole test, and each step builds on the text, caret and
// recents left by the one before, so steps can't be moved or dropped alone.
TEST_F(FeedbackFormTest, EmojiGoesInAtTheCaretAndRecentsKeepThirtySixNewestFirst)
{
    signIn();
    openPage();
    typeDescription(QStringLiteral("abcdef"));
    QTextCursor caret = description()->textCursor();
    // Position 3 lies between "c" and "d", so the emoji must split the text there.
    caret.setPosition(3);
    description()->setTextCursor(caret);

    EmojiPicker *emoji = openEmoji(form()->contentWidget()->emojiButton());
    ASSERT_NE(emoji, nullptr);
    EXPECT_EQ(emoji->currentTab(), 0) << "the recent emoji come first";
    EXPECT_TRUE(emoji->noRecentsLabel()->isVisible());
    // Tab 0 holds the recents, so the first category is tab 1, and an index into this list is also
    // the cell's index in that tab's grid.
    const QStringList smileys = EmojiCatalog::categories().first().emoji;
    chooseIn(emoji, 1, 0);
    EXPECT_EQ(util()->content()->text(), QStringLiteral("abc") + smileys[0] + QStringLiteral("def"));
    // Six letters plus the emoji's length as QString counts it: an emoji of two units gives
    // "8/400", not "7/400".
    EXPECT_EQ(form()->contentWidget()->counter()->text(), QStringLiteral("%1/400").arg(6 + smileys[0].size()))
        << "the counter counts UTF-16 units";

    // A selection is replaced.
    caret = description()->textCursor();
    caret.setPosition(0);
    // Selects "abc", the three letters before the first emoji, which the next choice must replace.
    caret.setPosition(3, QTextCursor::KeepAnchor);
    description()->setTextCursor(caret);
    chooseIn(emoji, 1, 1);
    EXPECT_EQ(util()->content()->text(), smileys[1] + smileys[0] + QStringLiteral("def"));

    // The backspace key takes the character before the caret and leaves the caret at the end.
    caret = description()->textCursor();
    // Places the caret right after the first emoji, which may span several UTF-16 units and must
    // go as a whole.
    caret.setPosition(int(smileys[1].size()));
    description()->setTextCursor(caret);
    click(emoji->backspaceButton());
    EXPECT_EQ(util()->content()->text(), smileys[0] + QStringLiteral("def"));
    // With the caret at the end, the choices from here on are appended, which the endsWith check
    // near the end of the test relies on.
    EXPECT_EQ(description()->textCursor().position(), int(util()->content()->text().size()));

    // Forty more choices: the recent tab keeps the last 36, newest first.
    for (int i = 2; i < 42; ++i)
        chooseIn(emoji, 1, i);
    QStringList expected;
    // Indexes 0 to 41 have been chosen by now, 42 in all. Keeping 36 drops the oldest six, 0 to 5,
    // which leaves 41 down to 6.
    for (int i = 41; i >= 6; --i)
        expected << smileys[i];
    EXPECT_EQ(EmojiRecents::list(), expected);
    // Index 20 is among the 36 kept, so it must move to the front without a second entry and
    // without pushing another one out.
    chooseIn(emoji, 1, 20);
    EXPECT_EQ(EmojiRecents::list().first(), smileys[20]) << "choosing a recent one again moves it first";
    EXPECT_EQ(EmojiRecents::list().size(), EmojiRecents::maxCount);
    EXPECT_EQ(EmojiRecents::list().count(smileys[20]), 1);
    click(emoji->tabButton(0));
    EXPECT_EQ(emoji->grid(0)->emoji(), EmojiRecents::list());
    EXPECT_FALSE(emoji->noRecentsLabel()->isVisible());

    // An emoji with skin tones offers its five toned forms on a right click.
    const int thumbs = int(smileys.indexOf(QString::fromUtf8("\xF0\x9F\x91\x8D")));
    ASSERT_GE(thumbs, 0);
    click(emoji->tabButton(1));
    EmojiGrid *grid = emoji->grid(1);
    // The event takes the point twice, in the grid's own coordinates and on the screen, both from
    // the centre of the same cell.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, grid->cellRect(thumbs).center(),
                                 grid->mapToGlobal(grid->cellRect(thumbs).center()));
    QApplication::sendEvent(grid, &rightClick);
    // The menu is looked up as soon as sendEvent returns, so it must be a child of the grid and
    // open without blocking; a menu run with exec() would hold the test in the call above.
    QMenu *tones = grid->findChild<QMenu *>();
    ASSERT_NE(tones, nullptr);
    ASSERT_EQ(tones->actions().size(), 5);
    // Index 2 is the middle of the five tones. The result expected is the plain emoji followed by
    // the tone's modifier, and the toned form is what enters the recents.
    tones->actions()[2]->trigger();
    EXPECT_EQ(EmojiRecents::list().first(), QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD")) << "the medium tone";
    EXPECT_TRUE(util()->content()->text().endsWith(EmojiRecents::list().first()));
    // Triggering an action from code doesn't close its menu, so it is closed here before the click
    // outside the picker.
    tones->close();

    // A click outside closes the picker; the text stays.
    const QString text = util()->content()->text();
    clickOutsidePopup();
    EXPECT_TRUE(waitFor([] { return !BWOverlayService::instance()->topView(); }));
    EXPECT_EQ(description()->toPlainText(), text);
}

// The page is opened before anyone signs in, the reverse of the other tests, so the contact has to
// be filled by the user change event on a page that already exists.
TEST_F(FeedbackFormTest, SignedOutShowsTheSignInPageAndSigningInFillsTheContact)
{
    openPage();
    EXPECT_EQ(form()->shownPage(), form()->signedOutPage());
    // The keys go straight to the editor, though the form shows its signed-out page; this leaves
    // text behind for the user change to clear.
    typeDescription(QStringLiteral("kept while signed out"));
    signIn(QStringLiteral("u-9"), QStringLiteral("bo@example.com"));
    ASSERT_TRUE(waitFor([&] { return contact()->text() == QStringLiteral("bo@example.com"); }));
    EXPECT_TRUE(description()->toPlainText().isEmpty()) << "a change of user clears the form";
    EXPECT_NE(form()->shownPage(), form()->signedOutPage());
}

} // namespace

namespace {

TEST_F(FeedbackFormTest, ALanguageChangeRedrawsTheTextsAtOnce)
{
    signIn();
    openPage();
    EXPECT_EQ(form()->typeWidget()->tile(1)->titleLabel()->text(), u"Found bugs"_s);
    // The order matters: the language is stored, then loaded, and only then announced, so that
    // whoever redraws on the event gets the new texts.
    ASSERT_TRUE(CacheUtil::setLanguage(u"zh_CN"_s));
    LocaleUtil::updateLocal();
    eventBus().fire(LanguageChangeEvent{});
    ASSERT_TRUE(
        waitFor([&] { return form()->typeWidget()->tile(1)->titleLabel()->text() == translate("hint_found_bugs"); }));
    // Guards the wait above: if the language had not changed, translate would still return the
    // English text and the comparison would hold at once.
    EXPECT_NE(translate("hint_found_bugs"), u"Found bugs"_s);
    EXPECT_EQ(page->tabBar()->tab(0)->text(), translate("mine_feedback"));
    EXPECT_EQ(description()->placeholderText(), translate("hint_feedback"));
    EXPECT_EQ(form()->submitButton()->options().text, translate("generic_submit"));
    // The language outlives the page, so English is put back for the tests that follow. No event
    // is fired, as nothing reads the page's texts after this.
    ASSERT_TRUE(CacheUtil::setLanguage(u"en_US"_s));
    LocaleUtil::updateLocal();
}

} // namespace
