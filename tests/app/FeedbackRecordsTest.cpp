// The feedback records through their widgets against the fake service: the conversation's three
// replies and "see all", replies with pictures, deletion with its paging rules, late page answers,
// and the links of message texts.
#include "FeedbackFixture.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "DialogInfoCell.h"
#include "Dialogs.h"
#include "EmojiGrid.h"
#include "EmojiPicker.h"
#include "EventBus.h"
#include "FakeEndpoints.h"
#include "FeedbackMoreDialog.h"
#include "FeedbackRecordCell.h"
#include "FeedbackRecordContent.h"
#include "FeedbackRecordPage.h"
#include "FeedbackRecordReplyWidget.h"
#include "FeedbackRecordUtil.h"
#include "FeedbackTabBar.h"
#include "ImagePreviewPage.h"
#include "PopupOpenings.h"
#include "WaitFor.h"
#include "design/BWButton.h"
#include "design/BWLinkText.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"
#include "design/RotationAnimationTap.h"
#include "design/pagination/BWNumberPagination.h"
#include "design/pagination/NumberPaginator.h"
#include "design/pagination/PaginatorButton.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace {

// Each test scripts the service's answer for this path, opens the page, acts mostly by clicking
// its widgets, and then compares three views of the outcome: the requests the service recorded,
// the state in util() and what the cells show. Answers and popups arrive through the event loop,
// so a step is waited for with waitFor() before the next one relies on it. reply(), message() and
// pageReply() build the answer from the inside out. The fixture signs in before a page is opened
// and keeps the helpers for paging and deleting.
const QString pagePath = QStringLiteral("/api/v1/feedback/feedback-chat-page");

// The day is 1 + number % 9, which stays a single digit after the "0": number 4 gives 2026-03-05,
// and number 9 wraps round to 2026-03-01.
Json reply(int number, const QString &sender = QStringLiteral("support"))
{
    return Json{{"id", "r" + std::to_string(number)},
                {"ctime", "2026-03-0" + std::to_string(1 + number % 9) + " 10:00:00"},
                {"content", "reply " + std::to_string(number)},
                {"sender_id", sender.toStdString()},
                {"artifacts", Json::array()}};
}

// Replies are numbered from 1, so a message with 3 has r1, r2 and r3. With none, "chats" is still
// there as an empty array.
Json message(const QString &id, int replies = 0, const std::string &content = "The label prints too light")
{
    Json chats = Json::array();
    for (int i = 1; i <= replies; ++i)
        chats.push_back(reply(i));
    return Json{{"id", id.toStdString()}, {"ctime", "2026-02-01 09:30:00"}, {"type", "BUG"}, {"content", content},
                {"sender_id", "u-1"},     {"artifacts", Json::array()},     {"chats", chats}};
}

// total_row is worked out as if each page were full, so 3 pages give 24 rows, however many
// messages the list really holds.
FakeReply pageReply(int number, int totalPages, const Json &messages)
{
    return FakeReply::envelope(Json{{"page", number},
                                    {"page_size", 8},
                                    {"total_row", totalPages * 8},
                                    {"total_page", totalPages},
                                    {"list", messages}});
}

class FeedbackRecordsTest : public FeedbackTest
{
protected:
    void SetUp() override
    {
        FeedbackTest::SetUp();
        signIn();
    }

    // Both accessors go through page on each call, so they follow along when a test deletes the
    // page and opens another.
    FeedbackRecordUtil *util() const { return page->recordUtil(); }
    FeedbackRecordPage *records() const { return page->recordPage(); }

    // Opens the page on its records tab once the first page is shown.
    void openRecords()
    {
        openPage();
        click(page->tabBar()->tab(1));
        // Waits for the tab and for the end of loading, since either can come first. A failed
        // ASSERT in a helper leaves only the helper, which is why tests check the number of cells
        // themselves before using one.
        ASSERT_TRUE(waitFor([&] { return !util()->loading() && page->currentTab() == 1; }));
    }
    // The page numbers asked for, in order.
    QStringList askedPages() const
    {
        // Collects the "pn" value of each recorded request; a request without that key adds
        // nothing.
        QStringList pages;
        for (const RecordedRequest &request : service.requestsTo(pagePath))
            for (const auto &[key, value] : request.query)
                if (key == QLatin1String("pn"))
                    pages << value;
        return pages;
    }
    // The count is the total since the requests were last cleared, not the number still to come.
    // Callers therefore take the size before acting and pass that plus one.
    void waitForPages(qsizetype count)
    {
        ASSERT_TRUE(waitFor([&] { return service.requestsTo(pagePath).size() >= count && !util()->loading(); }))
            << "page request " << count;
        // Gives events that are still queued after loading a moment to run before the widgets are
        // read.
        QTest::qWait(50);
    }
    // Gives null for an index without a cell. Tests ask again after a reload instead of keeping
    // the pointer, as the cells may be others by then.
    FeedbackRecordCell *cell(int index) const { return records()->cells().value(index); }
    void goToPage(int number)
    {
        // Taken before the click, so the wait below is for the request this click causes.
        const qsizetype before = service.requestsTo(pagePath).size();
        PaginatorButton *target = nullptr;
        // The button is found by the number it shows, so the wanted page must be one the paginator
        // currently displays; otherwise the check below fails.
        for (PaginatorButton *button : records()->pagination()->paginator()->buttons())
            if (button->text() == QString::number(number))
                target = button;
        ASSERT_NE(target, nullptr) << "page button " << number;
        click(target);
        waitForPages(before + 1);
        // Ends only when the overlay has no view left, so that a view belonging to the loading is
        // not taken for a popup opened afterwards.
        ASSERT_TRUE(waitFor([] { return !BWOverlayService::instance()->topView(); }));
    }
    // Clicks the card's menu button and then the menu's delete row; the question is up then, opened
    // once the menu had gone.
    void askToDelete(FeedbackRecordCell *card)
    {
        // Starts recording before the first click, so both the menu and the question are covered.
        PopupOpenings popups;
        click(card->moreButton());
        FeedbackMoreDialog *menu = nullptr;
        ASSERT_TRUE(waitFor([&] {
            // There may be no top view yet while the menu is opening, so each poll has to allow
            // for null.
            QWidget *top = layer().topView();
            menu = top ? top->findChild<FeedbackMoreDialog *>() : nullptr;
            return menu != nullptr;
        }));
        click(menu->deleteRow()->clickArea());
        EXPECT_TRUE(alertMessage().contains(translate("dialog_feedback_delete_tip")));
        // The checks use what was recorded for the question's opening, because the state of the
        // layer at this later point would not tell whether the menu was still there at that
        // moment.
        const QList<PopupOpenings::Opening> questions = popups.of(QStringLiteral("BWAlertDialog"));
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions.first().earlierViewsLeft, 0) << "the menu's view is still in the window";
        EXPECT_FALSE(questions.first().openTags.contains(DialogTag::feedbackMore));
    }
};

// The two messages sit on either side of the limit: three replies fit and need no link, the fourth
// brings one.
TEST_F(FeedbackRecordsTest, ThreeRepliesShownAndSeeAllForFour)
{
    service.reply(QStringLiteral("GET"), pagePath,
                  pageReply(1, 1, Json::array({message(QStringLiteral("m3"), 3), message(QStringLiteral("m4"), 4)})));
    openRecords();
    ASSERT_EQ(records()->cells().size(), 2);
    EXPECT_FALSE(records()->pagination()->isVisible()) << "one page has no page bar";

    FeedbackRecordContent *three = cell(0)->content();
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->shownReplies(), 3);
    EXPECT_EQ(three->toggleLink(), nullptr);

    FeedbackRecordContent *four = cell(1)->content();
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->shownReplies(), 3);
    ASSERT_NE(four->toggleLink(), nullptr);
    // The text is two translated halves around the number of all replies, so it says 4 and not the
    // 1 that is hidden.
    EXPECT_EQ(four->toggleLink()->text(),
              translate("hint_feedback_see_all0") + QStringLiteral("4") + translate("hint_feedback_see_all1"));
    click(four->toggleLink());
    // content() is fetched and checked for null in each poll, since toggling may put another
    // content widget in place; the pointer four is not used after the click.
    ASSERT_TRUE(waitFor([&] { return cell(1)->content() && cell(1)->content()->shownReplies() == 4; }));
    EXPECT_EQ(cell(1)->content()->toggleLink()->text(), translate("generic_pack_up"));
    click(cell(1)->content()->toggleLink());
    ASSERT_TRUE(waitFor([&] { return cell(1)->content() && cell(1)->content()->shownReplies() == 3; }));
}

// Follows one reply box through its life: an empty send that is refused, text, three pictures, a
// fourth that is refused, one removal, and the send. That two uploads are recorded at the end
// shows that the removed picture was left out.
TEST_F(FeedbackRecordsTest, ReplyWithPicturesUploadsThemThenPostsTheReply)
{
    service.reply(QStringLiteral("GET"), pagePath, pageReply(1, 1, Json::array({message(QStringLiteral("m1"), 1)})));
    openRecords();
    ASSERT_EQ(records()->cells().size(), 1);
    click(cell(0)->replyToggle());
    ASSERT_TRUE(waitFor([&] { return cell(0)->replyWidget() != nullptr; }));
    EXPECT_EQ(cell(0)->replyToggle()->text(), translate("generic_replay_cancel"));
    FeedbackRecordReplyWidget *box = cell(0)->replyWidget();

    // Neither text nor pictures: nothing is sent.
    click(box->sendButton());
    EXPECT_TRUE(waitFor([&] { return toasts.shown.contains(translate("hint_feedback_reply_empty")); }));

    auto *field = qobject_cast<QPlainTextEdit *>(box->field()->editor());
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Thanks, see https://example.com/x"));
    // Three is the most a reply takes. Each file is queued just before its click, and only the
    // final count is waited for.
    for (const QString &name : {QStringLiteral("r1.png"), QStringLiteral("r2.png"), QStringLiteral("r3.png")}) {
        picker.answers << pictureFile(name);
        click(box->addImageButton());
    }
    ASSERT_TRUE(waitFor([&] { return util()->messages().first().replyImages.size() == 3; }));
    EXPECT_EQ(box, cell(0)->replyWidget()) << "the box and its field stay while pictures are added";
    EXPECT_EQ(field->toPlainText(), QStringLiteral("Thanks, see https://example.com/x"));
    // Cleared so that the check below can only be met by a toast shown for the fourth click.
    toasts.shown.clear();
    click(box->addImageButton());
    EXPECT_TRUE(waitFor([&] { return toasts.shown.contains(QStringLiteral("支持jpg、png格式，最多上传3张图片")); }));
    // The refused click must leave the three pictures as they were.
    EXPECT_EQ(util()->messages().first().replyImages.size(), 3);

    // One removed by its red mark.
    ASSERT_NE(box->images(), nullptr);
    ASSERT_EQ(box->images()->tiles().size(), 3);
    // Takes the middle tile, so the pictures on both sides of the gap remain: the first and the
    // third.
    click(box->images()->tiles()[1]->findChild<BWButton *>());
    ASSERT_TRUE(waitFor([&] { return util()->messages().first().replyImages.size() == 2; }));

    // Sending a reply loads the list again; the count from before lets waitForPages() below wait
    // for exactly that load.
    const qsizetype loads = service.requestsTo(pagePath).size();
    click(box->sendButton());
    ASSERT_TRUE(waitFor([&] { return requestsTo("/api/v1/chat/modify").size() == 1; }));
    EXPECT_EQ(requestsTo(fakeStoragePath).size(), 2) << "each reply picture is uploaded first";
    const RecordedRequest posted = requestsTo("/api/v1/chat/modify").first();
    // Lists are equal only in the same order, so this fixes the order of the keys in the body as
    // well as their names.
    EXPECT_EQ(keysOf(posted.body), (QStringList{QStringLiteral("belong"), QStringLiteral("target"),
                                                QStringLiteral("content"), QStringLiteral("artifacts")}));
    const Json body = Json::parse(posted.body.toStdString());
    EXPECT_EQ(body.at("belong"), "FEEDBACK");
    EXPECT_EQ(body.at("target"), "m1");
    EXPECT_EQ(body.at("content"), "Thanks, see https://example.com/x");
    EXPECT_EQ(body.at("artifacts").size(), 2u);
    waitForPages(loads + 1);
    // During the reload there can be no cell for a moment, hence the null check before asking for
    // its box.
    ASSERT_TRUE(waitFor([&] { return cell(0) && cell(0)->replyWidget() == nullptr; })) << "the box closes after sending";
    EXPECT_TRUE(util()->messages().first().replyImages.isEmpty());
}

// Pictures alone are enough to send. The "content" key is still expected in the body, with an
// empty string, since at() throws for an absent key.
TEST_F(FeedbackRecordsTest, AReplyOfPicturesOnlyIsSentWithEmptyContent)
{
    service.reply(QStringLiteral("GET"), pagePath, pageReply(1, 1, Json::array({message(QStringLiteral("m1"))})));
    openRecords();
    click(cell(0)->replyToggle());
    ASSERT_TRUE(waitFor([&] { return cell(0)->replyWidget() != nullptr; }));
    picker.answers << pictureFile(QStringLiteral("only.png"));
    click(cell(0)->replyWidget()->addImageButton());
    ASSERT_TRUE(waitFor([&] { return util()->messages().first().replyImages.size() == 1; }));
    click(cell(0)->replyWidget()->sendButton());
    ASSERT_TRUE(waitFor([&] { return requestsTo("/api/v1/chat/modify").size() == 1; }));
    const Json body = Json::parse(requestsTo("/api/v1/chat/modify").first().body.toStdString());
    EXPECT_EQ(body.at("content"), "");
    EXPECT_EQ(body.at("artifacts").size(), 1u);
}

// The rule behind the table: deleting the only message of a later page asks for the page before
// it, so page 3 with one message leads to page 2. If other messages remain, the same page is asked
// for again, and page 1 stays page 1 even when it becomes empty.
TEST_F(FeedbackRecordsTest, DeletionFollowsThePagingRules)
{
    struct Case
    {
        const char *name;
        int totalPages;
        int onPage;        // the page the user is on when deleting
        int messagesThere; // messages on that page
        QString reloaded;  // the page asked for after the deletion
    };
    const QList<Case> cases{
        {"the only message of page 3 of 3", 3, 3, 1, QStringLiteral("2")},
        {"one of several on page 2 of 3", 3, 2, 3, QStringLiteral("2")},
        {"on page 1 of 3", 3, 1, 3, QStringLiteral("1")},
        {"the one page", 1, 1, 1, QStringLiteral("1")},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name);
        // Each case opens a page of its own. When none is open yet, the pointer is null and delete
        // does nothing.
        delete page.data();
        // Starts the records afresh, so that one removal and the last page asked for belong to
        // this case alone.
        service.clearRequests();
        Json list = Json::array();
        for (int i = 0; i < entry.messagesThere; ++i)
            list.push_back(message(QStringLiteral("p%1-%2").arg(entry.onPage).arg(i)));
        // This answer stays in force for all list requests of the case, so it carries the page
        // number and the messages of the page where the deletion happens.
        service.reply(QStringLiteral("GET"), pagePath, pageReply(entry.onPage, entry.totalPages, list));
        openRecords();
        if (entry.onPage > 1)
            goToPage(entry.onPage);
        // Both checks make sure the starting point is the one the table describes; without it the
        // reloaded page would prove nothing.
        ASSERT_EQ(util()->page(), entry.onPage);
        ASSERT_EQ(records()->cells().size(), entry.messagesThere);
        const qsizetype before = service.requestsTo(pagePath).size();
        askToDelete(cell(0));
        clickPositive();
        ASSERT_TRUE(waitFor([&] { return requestsTo("/api/v1/feedback/remove").size() == 1; }));
        // Compares the raw bytes: for page 3 the first message is p3-0, so the body has to be
        // {"id":"p3-0"} with no other key and no spaces.
        EXPECT_EQ(requestsTo("/api/v1/feedback/remove").first().body,
                  QByteArray(R"({"id":")") + QStringLiteral("p%1-0").arg(entry.onPage).toUtf8() + QByteArray(R"("})"));
        waitForPages(before + 1);
        // The last request is the reload; those before it come from opening the page and moving to
        // the right one.
        EXPECT_EQ(askedPages().last(), entry.reloaded);
        EXPECT_TRUE(toasts.shown.contains(translate("success_delete")));
    }
}

TEST_F(FeedbackRecordsTest, DecliningTheDeleteQuestionSendsNothing)
{
    service.reply(QStringLiteral("GET"), pagePath, pageReply(1, 1, Json::array({message(QStringLiteral("m1"))})));
    openRecords();
    askToDelete(cell(0));
    // Recording starts when the question is already up, so it holds only what opens after the
    // refusal.
    PopupOpenings popups;
    clickNegative();
    // The removal is sent under the loading view only.
    EXPECT_TRUE(waitFor([] { return layer().popupCount() == 0; }));
    EXPECT_TRUE(popups.of(QStringLiteral("BWLoadingWidget")).isEmpty());
    EXPECT_TRUE(requestsTo("/api/v1/feedback/remove").isEmpty());
}

TEST_F(FeedbackRecordsTest, ALateAnswerOfAnOlderRequestIsDropped)
{
    service.reply(QStringLiteral("GET"), pagePath, pageReply(1, 2, Json::array({message(QStringLiteral("first"))})));
    openRecords();
    // Page 2 answers late; the refresh of page 1 asked after it answers at once.
    service.replyOnce(QStringLiteral("GET"), pagePath,
                      pageReply(2, 2, Json::array({message(QStringLiteral("stale"))})).delayed(600));
    // Single answers are used up in the order they were queued, so the delayed one goes to the
    // page change and this one to the refresh.
    service.replyOnce(QStringLiteral("GET"), pagePath, pageReply(1, 2, Json::array({message(QStringLiteral("fresh"))})));
    // Nothing is waited for between the two calls; the second request must leave while the first
    // is still unanswered.
    util()->onPageChange(1);
    util()->onRefresh();
    // One request from opening the page and the two just made.
    ASSERT_TRUE(waitFor([&] { return service.requestsTo(pagePath).size() == 3; }));
    // The end of loading is not enough here: the fresh answer can end it while the older one is
    // still held back, and the test would finish before the case it is about.
    ASSERT_TRUE(waitFor([&] { return service.heldReplies() == 0 && !util()->loading(); })) << "the late answer is sent";
    QTest::qWait(200); // and read by the page
    ASSERT_EQ(util()->messages().size(), 1);
    // Had the older answer been taken, the message would be "stale" and the page 2.
    EXPECT_EQ(util()->messages().first().id, QStringLiteral("fresh"));
    EXPECT_EQ(util()->page(), 1);
    EXPECT_FALSE(util()->loading());
}

// The one text mixes bold markup, an anchor to a local file, an e-mail address and a web address,
// so each kind is tried in the same message.
TEST_F(FeedbackRecordsTest, MessageTextIsPlainAndOnlyWebLinksOpen)
{
    service.reply(QStringLiteral("GET"), pagePath,
                  pageReply(1, 1,
                            Json::array({message(QStringLiteral("m1"), 0,
                                                 "<b>bold</b> <a href=\"file:///etc/passwd\">x</a> mail ann@example.com or "
                                                 "https://help.example.com/a?b=1")})));
    openRecords();
    ASSERT_EQ(records()->cells().size(), 1);
    // The message has no replies, so the first link text found in the cell is that of the message
    // itself.
    BWLinkText *text = cell(0)->findChild<BWLinkText *>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->shownText().contains(QStringLiteral("<b>bold</b>"))) << "markup is shown as text";
    EXPECT_FALSE(text->text().contains(QStringLiteral("<b>"))) << "and never reaches the label as markup";
    // Opens each link the text offers. A single launch at the end means that neither the e-mail
    // address nor the file address got through.
    for (int i = 0; i < text->links().size(); ++i)
        text->openLink(i);
    ASSERT_EQ(launcher.launched.size(), 1) << "the e-mail link is not opened";
    EXPECT_EQ(launcher.launched.first(), QUrl(QStringLiteral("https://help.example.com/a?b=1")));
}

TEST_F(FeedbackRecordsTest, SignedOutShowsSignInAndSigningInLoadsPageOne)
{
    service.reply(QStringLiteral("GET"), pagePath, pageReply(1, 1, Json::array({message(QStringLiteral("m1"))})));
    openRecords();
    ASSERT_EQ(records()->cells().size(), 1);
    // Done with the page open: the records must give way to the sign-in page and the messages of
    // the earlier user must be dropped.
    signOut();
    ASSERT_TRUE(waitFor([&] { return records()->shownPage() == records()->signedOutPage(); }));
    EXPECT_TRUE(util()->messages().isEmpty());
    // Forgets the first load, so the wait and the page list below speak only of what signing in
    // again asks for.
    service.clearRequests();
    signIn();
    waitForPages(1);
    EXPECT_EQ(askedPages(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(records()->shownPage(), records()->listPage());
}

TEST_F(FeedbackRecordsTest, RefreshButtonReloadsOnlyOnTheRecordsTab)
{
    service.reply(QStringLiteral("GET"), pagePath, pageReply(1, 1, Json::array({message(QStringLiteral("m1"))})));
    openPage();
    // The list is loaded once even while the form's tab is in front, so the count starts from 1.
    waitForPages(1);
    click(page->tabBar()->refreshButton());
    // A fixed wait, because the absence of a request gives nothing to wait for.
    QTest::qWait(300);
    EXPECT_EQ(service.requestsTo(pagePath).size(), 1) << "on the form's tab the button only turns";
    click(page->tabBar()->tab(1));
    QTest::qWait(700); // the turn of the first click ends
    click(page->tabBar()->refreshButton());
    waitForPages(2);
}

TEST_F(FeedbackRecordsTest, AFailedPageShowsTheEmptyPage)
{
    // No data, code 5 and a message: an answer that arrives but reports failure. openRecords()
    // also depends on such an answer ending the loading.
    service.reply(QStringLiteral("GET"), pagePath, FakeReply::envelope(nullptr, 5, QStringLiteral("no")));
    openRecords();
    EXPECT_EQ(records()->shownPage(), records()->emptyPage());
    // The number of pages falls back to 1, not 0.
    EXPECT_EQ(util()->totalPages(), 1);
}

} // namespace

namespace {

TEST_F(FeedbackRecordsTest, AMessagePictureOpensThePreviewAtThatPicture)
{
    // Only the number and order of the links matter here, so a.png is served without content and
    // b.png is given no file.
    service.serveFile(QStringLiteral("/files/a.png"), QByteArray(), "image/png");
    Json shown = message(QStringLiteral("m1"));
    const std::string base = service.baseUrl().toStdString();
    shown["artifacts"] = Json::array({Json{{"link", base + "/files/a.png"}}, Json{{"link", base + "/files/b.png"}}});
    service.reply(QStringLiteral("GET"), pagePath, pageReply(1, 1, Json::array({shown})));
    openRecords();
    ASSERT_EQ(records()->cells().size(), 1);
    auto *pictures = cell(0)->findChild<FeedbackRecordNetImages *>();
    ASSERT_NE(pictures, nullptr);
    ASSERT_EQ(pictures->tiles().size(), 2);
    click(pictures->tiles()[1]);
    ImagePreviewPage *preview = nullptr;
    ASSERT_TRUE(waitFor([&] {
        preview = topPage<ImagePreviewPage>();
        return preview != nullptr;
    }));
    // Indexes count from 0, so the second tile opens the preview at 1, and the preview has both
    // pictures to move between.
    EXPECT_EQ(preview->index(), 1);
    EXPECT_EQ(preview->pictures().size(), 2);
}

} // namespace

namespace {

TEST_F(FeedbackRecordsTest, TheReplyEmojiPickerKeepsTheFieldAndMarksItsButtonWhileOpen)
{
    service.reply(QStringLiteral("GET"), pagePath, pageReply(1, 1, Json::array({message(QStringLiteral("m1"))})));
    openRecords();
    click(cell(0)->replyToggle());
    ASSERT_TRUE(waitFor([&] { return cell(0)->replyWidget() != nullptr; }));
    FeedbackRecordReplyWidget *box = cell(0)->replyWidget();
    // Comparing cache keys tells whether another icon was set without looking at pixels.
    const qint64 closedIcon = box->emojiButton()->icon().cacheKey();
    EmojiPicker *picker = openEmoji(box->emojiButton());
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(util()->emojiOpen(0));
    EXPECT_NE(box->emojiButton()->icon().cacheKey(), closedIcon) << "the button shows the open picture";

    // The same picker is used twice, so it has to stay open after the first choice.
    chooseIn(picker, 1, 0);
    chooseIn(picker, 1, 1);
    const QStringList smileys = picker->grid(1)->emoji();
    // The text is the two smileys in the order chosen, so the second is added to the first and
    // does not replace it.
    EXPECT_EQ(util()->replyField(0)->text(), smileys[0] + smileys[1]) << "both go into the same field";
    EXPECT_EQ(cell(0)->replyWidget(), box);

    // Closing the picker resets the open state, and the reply box must still be the same widget,
    // with its field intact.
    clickOutsidePopup();
    ASSERT_TRUE(waitFor([&] { return !util()->emojiOpen(0); }));
    EXPECT_EQ(cell(0)->replyWidget(), box);
}

} // namespace
