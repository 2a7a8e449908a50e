// The help page against the fake service: the questions in the order received, opened and closed
// by a tap; a refresh that keeps the shown list until the new one arrives; a failed request that
// leaves the empty page; a reload in the new language; and an older request's late answer that
// never replaces the newer one's.
#include "DialogServiceFixture.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "AppTranslation.h"
#include "EventBus.h"
#include "LocaleUtil.h"
#include "MineHelpPage.h"
#include "MineHelpSection.h"
#include "MineHelpUtil.h"
#include "SceneEmptyPage.h"
#include "TemplateRecordNavBar.h"
#include "WaitFor.h"
#include "design/BWSpacedText.h"
#include "design/RotationAnimationTap.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString issuePath = u"/api/v1/issue/list"_s;

// A null answer leaves the "answer" key out instead of sending null or an empty text, so {"Why is
// it blank?", nullptr} becomes {"issue": "Why is it blank?"}.
Json entries(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    Json list = Json::array();
    for (const auto &[issue, answer] : pairs) {
        Json entry{{"issue", issue}};
        if (answer)
            entry["answer"] = answer;
        list.push_back(entry);
    }
    return list;
}

class MineHelpPageTest : public DialogServiceTest
{
protected:
    // The page goes first, while the fixture it talks to still stands. Clearing the language and
    // taking the locale again undoes what the language test sets; both outlast a single test and
    // would change the texts the next one compares.
    void TearDown() override
    {
        delete page;
        CacheUtil::setLanguage({});
        AppTranslation::takeLocale(LocaleUtil::updateLocal());
        DialogServiceTest::TearDown();
    }

    // Opening the page is enough to make it ask for the list, so a test scripts its reply before
    // calling this. The page has no parent and TearDown deletes it; a second call in one test
    // would leak the first page.
    MineHelpPage *open()
    {
        page = new MineHelpPage;
        page->resize(900, 600);
        page->show();
        return page;
    }
    // Looked up again on each call, because a reload changes what content() holds; the waits
    // therefore see the current list and not pointers from an earlier one.
    QList<MineHelpSection *> sections() const { return page->content()->findChildren<MineHelpSection *>(); }
    QStringList questions() const
    {
        QStringList texts;
        for (MineHelpSection *section : sections())
            texts << section->question()->text();
        return texts;
    }
    // Gives a null string when the content is not the empty page, so a wait for one of its texts
    // just goes on while the list is shown.
    QString emptyText() const
    {
        auto *empty = qobject_cast<SceneEmptyPage *>(page->content());
        return empty ? empty->textLabel()->text() : QString();
    }

    QPointer<MineHelpPage> page;
};

} // namespace

TEST_F(MineHelpPageTest, QuestionsShowInOrderCollapsedAndATapOpensOrClosesOne)
{
    // The 300 ms delay keeps the answer back while the loading text is checked right after
    // opening.
    service.reply(u"GET"_s, issuePath,
                  FakeReply::envelope(entries({{"How do I print?", "Open the preview."}, {"Why is it blank?", nullptr}}))
                      .delayed(300));
    open();
    EXPECT_EQ(emptyText(), translate("refresh_header_loading")) << "while the first list loads";
    ASSERT_TRUE(waitFor([&] { return sections().size() == 2; }));
    EXPECT_EQ(questions(), QStringList({u"How do I print?"_s, u"Why is it blank?"_s}));
    EXPECT_EQ(page->navBar()->findChild<QLabel *>(u"navTitle"_s)->text(), translate("mine_common_problem"));

    MineHelpSection *first = sections().at(0);
    EXPECT_FALSE(first->expanded());
    // isVisibleTo asks about the box relative to its section, so the result does not depend on the
    // window being shown.
    EXPECT_FALSE(first->answerBox()->isVisibleTo(first));
    QTest::mouseClick(first->header(), Qt::LeftButton);
    EXPECT_TRUE(first->answerBox()->isVisibleTo(first));
    EXPECT_EQ(first->answer()->text(), u"Open the preview."_s);
    EXPECT_EQ(first->question()->font().weight(), QFont::DemiBold);
    QTest::mouseClick(first->header(), Qt::LeftButton);
    EXPECT_FALSE(first->answerBox()->isVisibleTo(first));
    EXPECT_EQ(first->question()->font().weight(), QFont::Normal);

    MineHelpSection *second = sections().at(1);
    QTest::mouseClick(second->header(), Qt::LeftButton);
    EXPECT_TRUE(second->answerBox()->isVisibleTo(second)) << "an entry without an answer opens an empty box";
    EXPECT_EQ(second->answer()->text(), QString());
}

TEST_F(MineHelpPageTest, ARefreshKeepsTheListUntilTheNewOneAndAFailureLeavesTheEmptyPage)
{
    service.reply(u"GET"_s, issuePath, FakeReply::envelope(entries({{"First", "a"}})));
    open();
    ASSERT_TRUE(waitFor([&] { return questions() == QStringList{u"First"_s}; }));

    // Held long enough that a slow machine still looks at the page before the answer comes.
    service.reply(u"GET"_s, issuePath, FakeReply::envelope(entries({{"Second", "b"}, {"Third", "c"}})).delayed(1500));
    // Opening already made one request, so the wait below looks for one more than the count taken
    // before the tap: 1 becomes 2.
    const qsizetype asked = service.requestsTo(issuePath).size();
    QTest::mouseClick(page->navBar()->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return service.requestsTo(issuePath).size() == asked + 1; }));
    EXPECT_EQ(service.heldReplies(), 1) << "the answer is still on its way";
    EXPECT_EQ(questions(), QStringList{u"First"_s}) << "no loading text while a list is shown";
    ASSERT_TRUE(waitFor([&] { return questions() == QStringList({u"Second"_s, u"Third"_s}); }));

    service.reply(u"GET"_s, issuePath, FakeReply::json(500, Json{{"err", 500}}));
    page->util()->loadData();
    ASSERT_TRUE(waitFor([&] { return emptyText() == translate("empty_data"); })) << "a failure empties the list";
    EXPECT_TRUE(sections().isEmpty());
}

TEST_F(MineHelpPageTest, AChangeOfLanguageReloadsTheQuestionsInTheNewLanguage)
{
    service.reply(u"GET"_s, issuePath, FakeReply::envelope(entries({{"How do I print?", "Open the preview."}})));
    open();
    ASSERT_TRUE(waitFor([&] { return questions() == QStringList{u"How do I print?"_s}; }));

    // Forgetting the first request lets the size of 1 and first() below speak of the reload alone.
    service.clearRequests();
    service.reply(u"GET"_s, issuePath, FakeReply::envelope(entries({{"如何打印？", "打开预览。"}})));
    // The language is stored and its texts taken before the event fires, so that the reload it
    // starts already asks with the new locale.
    ASSERT_TRUE(CacheUtil::setLanguage(u"zh_CN"_s));
    AppTranslation::takeLocale(LocaleUtil::updateLocal());
    eventBus().fire(LanguageChangeEvent{});
    ASSERT_TRUE(waitFor([&] { return questions() == QStringList{u"如何打印？"_s}; })) << "reloaded";
    ASSERT_EQ(service.requestsTo(issuePath).size(), 1);
    EXPECT_EQ(service.requestsTo(issuePath).first().header("x-locale"), QByteArray("zh_CN"));
    EXPECT_EQ(page->navBar()->findChild<QLabel *>(u"navTitle"_s)->text(), translate("mine_common_problem"));
    // Without this, the title check above would also pass if the texts had stayed English, as both
    // of its sides come from the same language.
    EXPECT_NE(translate("mine_common_problem"), u"Common problem"_s);
}

TEST_F(MineHelpPageTest, AnOlderRequestsLateAnswerNeverReplacesTheNewerOne)
{
    // The first request gets the slow answer and later ones the quick one, so "New" arrives while
    // "Old" is held for 600 ms.
    service.replyOnce(u"GET"_s, issuePath, FakeReply::envelope(entries({{"Old", "late"}})).delayed(600));
    service.reply(u"GET"_s, issuePath, FakeReply::envelope(entries({{"New", "early"}})));
    open();
    // The first request has to reach the service before the second is made, or the second could
    // take the one-time slow answer.
    ASSERT_TRUE(waitFor([&] { return service.requestsTo(issuePath).size() == 1; }));
    page->util()->loadData();
    ASSERT_TRUE(waitFor([&] { return questions() == QStringList{u"New"_s}; }));
    ASSERT_TRUE(waitFor([&] { return service.heldReplies() == 0; })) << "the older answer is sent";
    QTest::qWait(200); // and read by the page
    EXPECT_EQ(questions(), QStringList{u"New"_s});
    EXPECT_FALSE(page->util()->loading());
}
