// Saving an editor tab's label: signed out and signed in, a refused cloud, a file name that is
// taken, a template waiting in the upload queue.
#include "TemplateSaveFixture.h"

#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "FakeEndpoints.h"
#include "JsonText.h"
#include "PopupOpenings.h"
#include "SessionToken.h"
#include "SignInEnd.h"
#include "TemplateFile.h"
#include "TemplateSave.h"
#include "TemplateUtil.h"
#include "TestReachability.h"

namespace {

const QString copyPath = QStringLiteral("/api/v1/template/copy");
const QString modifyPath = QStringLiteral("/api/v1/template/modify");
const QString post = QStringLiteral("POST");

// A file that is missing or cannot be opened gives empty bytes, the same as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The result is empty if the save never reports back, so comparing it with true or false also
// checks that it ended. A save that asks a question cannot go through here, as nothing would
// answer it.
std::optional<bool> save(SavingTab &tab)
{
    return TemplateSaveTest::finishedFor([&tab](auto done) { TemplateSave::onSave(tab, done); });
}

} // namespace

TEST_F(TemplateSaveTest, SignedOutSaveAddsOneRowAndTheNextSaveUpdatesIt)
{
    SavingTab tab(label(QStringLiteral("Box")));
    ASSERT_EQ(save(tab), true);
    const QString file = CacheDBUtil::templateFileDir() + QStringLiteral("/Box.vqz");
    EXPECT_EQ(tab.path, file);
    // Signed out, the row has 0 for saveNet and an empty netId.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Box|0||Box.vqz")});
    EXPECT_FALSE(tab.tabRecord.db_id.isEmpty());
    const std::optional<TemplateBean> written = TemplateFile::read(file);
    ASSERT_TRUE(written);
    // The file must hold the very design the editor exports, and the tab's new baseline below is
    // that same text.
    EXPECT_EQ(written->editJsonString, tab.editor.exportJson());
    EXPECT_FALSE(written->editCoverData.isEmpty());
    EXPECT_EQ(tab.baselines, QStringList{tab.editor.exportJson()});

    // A title changed in the tab still goes to the same file and row, and the row takes it.
    tab.tabRecord.title = QStringLiteral("Shelf");
    // The tab has its path from the first save, so the new title neither picks a new file nor
    // raises the question about a taken name.
    ASSERT_EQ(save(tab), true);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Shelf|0||Box.vqz")});
    EXPECT_FALSE(QFile::exists(CacheDBUtil::templateFileDir() + QStringLiteral("/Shelf.vqz")));
    EXPECT_EQ(TemplateFile::read(file)->title, QStringLiteral("Shelf"));
    EXPECT_TRUE(service.requests().isEmpty());
}

// The slashes and the colon become underscores and the dots stay: "../a/b:c" gives ".._a_b_c".
// With no separator left, the leading dots are part of a plain file name and cannot lead out of
// the folder.
TEST_F(TemplateSaveTest, ATitleWithSeparatorsStaysInTheTemplatesFolder)
{
    SavingTab tab(label(QStringLiteral("../a/b:c")));
    ASSERT_EQ(save(tab), true);
    EXPECT_EQ(tab.path, CacheDBUtil::templateFileDir() + QStringLiteral("/.._a_b_c.vqz"));
    EXPECT_TRUE(QFile::exists(tab.path));
}

TEST_F(TemplateSaveTest, SignedInALibraryTemplateIsCopiedOnceThenStoredThenWritten)
{
    // With a token set, the save goes to the cloud before it is written locally.
    SessionToken::setToken(QStringLiteral("token-1"));
    service.reply(post, copyPath, FakeReply::envelope(Json{{"id", "copy-7"}}));
    service.reply(post, modifyPath, FakeReply::envelope(Json{{"id", "copy-7"}}));
    TemplateBean library = label(QStringLiteral("Shelf"));
    // A public template with an id is someone's library entry. It may not be changed in place, so
    // the save first asks for a copy and goes on with the copy's id.
    library.id = QStringLiteral("lib-1");
    library.visibility = QStringLiteral("PUBLIC");
    // The length is given because the bytes are data: 1 for the lead byte, 3 for PNG, 1 for the
    // space and 10 for the word.
    library.backgroundData = QByteArray("\x89PNG background", 15);
    SavingTab tab(library);

    ASSERT_EQ(save(tab), true);
    // The order is part of the check. The copy comes first because it supplies the id, then the
    // background, cover and design each take a form and an upload, and the modify request closes
    // the save.
    const QStringList expected{QStringLiteral("copy:lib-1"),          QStringLiteral("presigned:background.png"),
                               QStringLiteral("file:background.png"), QStringLiteral("presigned:cover.png"),
                               QStringLiteral("file:cover.png"),      QStringLiteral("presigned:json.json"),
                               QStringLiteral("file:json.json"),      QStringLiteral("modify:Shelf")};
    EXPECT_EQ(requestLog(), expected);
    for (const RecordedRequest &stored : service.requestsTo(QLatin1String(fakeStoragePath)))
        EXPECT_FALSE(stored.header("Authorization")) << "the storage never sees the token";
    ASSERT_EQ(modifies().size(), 1);
    const Json body = jsontext::decode(QString::fromUtf8(modifies().first().body)).value_or(Json());
    std::vector<std::string> keys;
    for (const auto &item : body.items())
        keys.push_back(item.key());
    // The expected keys are not in alphabetical order, so this compares the order in which they
    // were sent as well as their names.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"id", "title", "edition", "tags", "classifications", "metadata", "visibility"}));
    EXPECT_EQ(body["id"], "copy-7") << "never the library template's own id";
    EXPECT_EQ(body["tags"], Json::array());
    // The library entry was public; the user's copy must not be.
    EXPECT_EQ(body["visibility"], "PRIVATE");
    // The row now has 2 for saveNet and the copy's id, where a signed-out save leaves 0 and
    // nothing.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Shelf|2|copy-7|Shelf.vqz")});
    EXPECT_EQ(tab.tabRecord.id, QStringLiteral("copy-7"));
    EXPECT_EQ(tab.tabRecord.visibility, QStringLiteral("PRIVATE"));

    // Empties the log so that the counts below belong to the second save alone.
    service.clearRequests();
    ASSERT_EQ(save(tab), true);
    // The tab's openedVisibility() still answers PUBLIC, so that value alone must not trigger
    // another copy.
    EXPECT_TRUE(service.requestsTo(copyPath).isEmpty()) << "the copy is made once";
    ASSERT_EQ(modifies().size(), 1);
    EXPECT_EQ(jsontext::decode(QString::fromUtf8(modifies().first().body)).value_or(Json())["id"], "copy-7");
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Shelf|2|copy-7|Shelf.vqz")});
}

// A save that fails at any of three stages returns false and leaves no file, no row and no new
// baseline. That is also why the cases can share the title "Box" without running into a taken
// name.
TEST_F(TemplateSaveTest, ACloudThatFailsWritesNothingLocally)
{
    struct Case
    {
        const char *name;
        // Runs before the tab is built from the record, so a case can change both the service's
        // replies and the record to be saved.
        std::function<void(FakeService &, TemplateBean &)> arrange;
        QStringList requests;
    };
    const QList<Case> cases{
        {"service down",
         [](FakeService &, TemplateBean &) {
             ASSERT_TRUE(changeServiceHost(QStringLiteral("http://127.0.0.1:9")));
             // Set after the change of host, the same order as in the loop.
             SessionToken::setToken(QStringLiteral("token-1"));
         },
         {}},
        {"library copy refused",
         [](FakeService &service, TemplateBean &record) {
             record.id = QStringLiteral("lib-1");
             record.visibility = QStringLiteral("PUBLIC");
             // The refusal is in the reply's envelope: no data, code 1 and a message.
             service.reply(post, copyPath, FakeReply::envelope(nullptr, 1, QStringLiteral("no copy")));
         },
         {QStringLiteral("copy:lib-1")}},
        {"store refused",
         [](FakeService &service, TemplateBean &) {
             // The cover and the design are already uploaded when this refusal comes, so it shows
             // that the local write waits for the last answer.
             service.reply(post, modifyPath, FakeReply::envelope(nullptr, 1, QStringLiteral("rejected")));
         },
         {QStringLiteral("presigned:cover.png"), QStringLiteral("file:cover.png"),
          QStringLiteral("presigned:json.json"), QStringLiteral("file:json.json"), QStringLiteral("modify:Box")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        // Brings back the working host that the first case replaced.
        ASSERT_TRUE(changeServiceHost(service.baseUrl()));
        SessionToken::setToken(QStringLiteral("token-1"));
        TemplateBean record = label(QStringLiteral("Box"));
        c.arrange(service, record);
        SavingTab tab(record);
        // False and not empty: a failed save must still report its end.
        EXPECT_EQ(save(tab), false);
        EXPECT_EQ(requestLog(), c.requests);
        EXPECT_FALSE(QFile::exists(CacheDBUtil::templateFileDir() + QStringLiteral("/Box.vqz")));
        EXPECT_EQ(rows(), QStringList());
        EXPECT_TRUE(tab.baselines.isEmpty());
        // A case may have replaced a reply, so the usual ones are scripted again for the next.
        scriptServiceEndpoints(service);
    }
}

// "Box" is taken by a file with a row and "Box(2)" by a file alone, so the suffix is added twice
// and the offer is "Box(2)(2)".
TEST_F(TemplateSaveTest, ATakenFileNameOffersTheTitleWithTwoAppendedAsOftenAsNeeded)
{
    const QString folder = CacheDBUtil::templateFileDir();
    const QString other = folder + QStringLiteral("/Box.vqz");
    ASSERT_TRUE(TemplateFile::write(other, label(QStringLiteral("Box"))));
    ASSERT_GT(CacheDBUtil::insertTemplate({.filePath = other, .title = QStringLiteral("Box"), .width = 40, .height = 30}),
              0);
    ASSERT_TRUE(CacheHelper::writeFile(folder + QStringLiteral("/Box(2).vqz"), QByteArray("{}")));
    EXPECT_EQ(TemplateSave::renameTitle(QStringLiteral("Box"), folder), QStringLiteral("Box(2)(2)"));
    // Kept to prove at the end that neither the cancelled nor the renamed save touched this file.
    const QByteArray otherBytes = fileBytes(other);

    SavingTab cancelled(label(QStringLiteral("Box")));
    std::optional<bool> answer;
    // Called directly instead of through save(), which would wait for an end that comes only after
    // the question is answered.
    TemplateSave::onSave(cancelled, [&answer](bool saved) { answer = saved; });
    ASSERT_TRUE(waitForAlert());
    EXPECT_TRUE(alertMessage().endsWith(QStringLiteral("“Box(2)(2)?”"))) << alertMessage().toStdString();
    clickNegative();
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, false);
    // The row inserted above; the cancelled save added none.
    EXPECT_EQ(rows().size(), 1);

    SavingTab renamed(label(QStringLiteral("Box")));
    // The first answer has to be cleared, or the wait below would end at once with the old value.
    answer.reset();
    // Created after the cancelled save, so it sees just the pop-ups of the second one.
    PopupOpenings popups;
    TemplateSave::onSave(renamed, [&answer](bool saved) { answer = saved; });
    ASSERT_TRUE(waitForAlert());
    clickPositive();
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, true);
    // The save went on under the loading view once the question had gone.
    const QList<PopupOpenings::Opening> loading = popups.of(QStringLiteral("BWLoadingWidget"));
    ASSERT_EQ(loading.size(), 1);
    // No earlier view and no open tag when the loading view appears: the question was fully closed
    // first.
    EXPECT_EQ(loading.first().earlierViewsLeft, 0);
    EXPECT_TRUE(loading.first().openTags.isEmpty());
    EXPECT_EQ(renamed.tabRecord.title, QStringLiteral("Box(2)(2)"));
    // The tab is told of its new title once, so that what it displays can follow.
    EXPECT_EQ(renamed.titleChanges, 1);
    // Rows come in the order of their ids, so the older template stands first.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("Box|0||Box.vqz"), QStringLiteral("Box(2)(2)|0||Box(2)(2).vqz")}));
    EXPECT_EQ(fileBytes(other), otherBytes) << "the other template's file is untouched";
}

// The file alone is enough to raise the question, although no row points to it. Here "Box(2)" is
// free, so the suffix is added once.
TEST_F(TemplateSaveTest, AFileNoRowKnowsIsNotOverwrittenWithoutAsking)
{
    const QString stray = CacheDBUtil::templateFileDir() + QStringLiteral("/Box.vqz");
    ASSERT_TRUE(CacheHelper::writeFile(stray, QByteArray("someone's file")));
    SavingTab tab(label(QStringLiteral("Box")));
    std::optional<bool> answer;
    TemplateSave::onSave(tab, [&answer](bool saved) { answer = saved; });
    ASSERT_TRUE(waitForAlert());
    EXPECT_TRUE(alertMessage().endsWith(QStringLiteral("“Box(2)?”")));
    clickNegative();
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(fileBytes(stray), QByteArray("someone's file"));
    EXPECT_EQ(rows(), QStringList());
}

TEST_F(TemplateSaveTest, ATemplateWaitingInTheUploadQueueIsNotSaved)
{
    SavingTab tab(label(QStringLiteral("Box")));
    // Saved signed out, so the template is stored locally but not in the cloud, which is what puts
    // it in the queue once a token is set.
    ASSERT_EQ(save(tab), true);
    const QByteArray before = fileBytes(tab.path);
    SessionToken::setToken(QStringLiteral("token-1"));
    TemplateUtil::init(std::make_unique<TestReachability>()); // reports nothing: the queue uploads nothing
    // The template may enter the queue some time after init(), and the save below is refused only
    // while it waits there.
    ASSERT_TRUE(waitFor([&] { return TemplateUtil::isWaiting(tab.tabRecord.db_id); }));

    tab.tabRecord.title = QStringLiteral("Changed");
    EXPECT_EQ(save(tab), false);
    EXPECT_EQ(fileBytes(tab.path), before);
    EXPECT_TRUE(modifies().isEmpty());
    // The one baseline is from the first save; the refused one must not mark the changes as saved.
    EXPECT_EQ(tab.baselines.size(), 1);
    // The queue is static state, so it is ended here and not left running into the next test.
    TemplateUtil::dispose();
}

// The background is uploaded when the record holds its bytes. A path to a local file is neither
// uploaded nor passed on, and a web address is sent as it stands.
TEST_F(TemplateSaveTest, TheBackgroundGoesUpOnlyAsBytesAndAFailedUploadDoesNotStopTheSave)
{
    const QString picture = home() + QStringLiteral("/private.png");
    // Both the content and the name of this file contain the word that the last check looks for,
    // so sending either the picture or its path would be noticed.
    ASSERT_TRUE(CacheHelper::writeFile(picture, QByteArray("\x89PNG private", 12)));
    const QString web = QStringLiteral("https://example.com/bg.png");
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString background;
        bool uploadFails;
        QStringList firstRequests;
        QString sent;
    };
    const QList<Case> cases{
        {"bytes whose upload fails",
         QByteArray("\x89PNG bytes", 10),
         QString(),
         true,
         {QStringLiteral("presigned:background.png"), QStringLiteral("presigned:cover.png")},
         QString()},
        {"a local path is never read", {}, picture, false, {QStringLiteral("presigned:cover.png")}, QString()},
        {"a web address is kept", {}, web, false, {QStringLiteral("presigned:cover.png")}, web},
    };
    SessionToken::setToken(QStringLiteral("token-1"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        // Fails one request, the form for the background, which is the first to ask; the cover's
        // form is then answered as usual.
        if (c.uploadFails)
            service.replyOnce(post, QStringLiteral("/api/v1/oss/presigned"),
                              FakeReply::envelope(nullptr, 1, QStringLiteral("no form")));
        // The case name serves as title, so the three saves get different files and none meets a
        // taken name.
        TemplateBean record = label(QString::fromLatin1(c.name));
        record.backgroundData = c.bytes;
        record.background = c.background;
        SavingTab tab(record);
        EXPECT_EQ(save(tab), true);
        // Compares the start of the log: a background upload would come before the cover, so a log
        // that begins with the cover shows there was none.
        EXPECT_EQ(requestLog().mid(0, c.firstRequests.size()), c.firstRequests);
        ASSERT_EQ(modifies().size(), 1);
        // After a failed upload the background is sent empty, and the save still succeeds.
        EXPECT_EQ(jsontext::decode(QString::fromUtf8(modifies().first().body)).value_or(Json())["metadata"]["background"],
                  c.sent.toStdString());
        for (const RecordedRequest &request : service.requests())
            EXPECT_FALSE(request.body.contains("private")) << "the local picture was sent";
    }
}

// A cloud template keeps the cloud's metadata in its file. The columns, gap and background the user
// saved last are the ones it opens with again from the local list, and the ones its next cloud
// save sends, not the metadata's.
TEST_F(TemplateSaveTest, ACloudTemplateReopensWithTheSettingsLastSavedAndSendsThemAgain)
{
    SessionToken::setToken(QStringLiteral("token-1"));
    service.reply(post, modifyPath, FakeReply::envelope(Json{{"id", "c-5"}}));
    // The metadata's 1 column, gap of 2 and background all differ from what the tab saves below, 3
    // columns, 4.5 and none, so a value taken from the wrong side shows.
    const Json listed = {{"id", "c-5"},
                         {"title", "Crate"},
                         {"visibility", "PRIVATE"},
                         {"metadata",
                          {{"id", "m-5"},
                           {"width", 40.0},
                           {"height", 30.0},
                           {"column_count", 1},
                           {"column_gap", 2.0},
                           {"background", "https://example.com/bg.png"}}}};
    TemplateBean cloud = TemplateBean::fromServiceJson(listed);
    ASSERT_EQ(cloud.background, QStringLiteral("https://example.com/bg.png"));
    cloud.column_count = 3;
    cloud.column_gap = 4.5;
    // An empty background is a choice as well: it must not be filled again from the metadata.
    cloud.background.clear();
    SavingTab tab(cloud);
    ASSERT_EQ(save(tab), true);

    // Looks at the latest modify request and needs at least one, so it is called after a save that
    // is known to have succeeded.
    const auto sentMetadata = [this] {
        const Json body = jsontext::decode(QString::fromUtf8(modifies().constLast().body)).value_or(Json());
        return body.value("metadata", Json::object());
    };
    // A missing key reads as null and fails, so the empty background has to be sent as an empty
    // text and not left out.
    const auto expectUserSettings = [](const Json &metadata) {
        EXPECT_EQ(metadata.value("column_count", Json()), 3);
        EXPECT_EQ(metadata.value("column_gap", Json()), 4.5);
        EXPECT_EQ(metadata.value("background", Json()), "");
    };
    expectUserSettings(sentMetadata());

    // Opened again from the local list, as a click there opens it.
    const QList<TemplateBean> listedLocally = CacheDBUtil::queryTemplates(0);
    ASSERT_EQ(listedLocally.size(), 1);
    const TemplateBean &reopened = listedLocally.first();
    // The file still carries the cloud's metadata with 1 column, so 3 here means the user's value
    // won when the template was read back.
    EXPECT_EQ(reopened.column_count, 3);
    EXPECT_DOUBLE_EQ(reopened.column_gap, 4.5);
    EXPECT_EQ(reopened.background, QString());

    service.clearRequests();
    SavingTab again(reopened.copyNew());
    // The tab keeps its path apart from the record. Without it, the save would find its own file's
    // name taken and stop to ask.
    again.path = reopened.db_filePath;
    ASSERT_EQ(save(again), true);
    ASSERT_EQ(modifies().size(), 1);
    // The second save starts from the record read locally, so this closes the circle from cloud to
    // tab, to file and back to the cloud.
    expectUserSettings(sentMetadata());
}
