// The background upload of waiting templates: when a run starts and stops, the order of attempts,
// what the rows say afterwards, and the requests of one upload.
#include "TemplateUtilFixture.h"

#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "EventBus.h"
#include "FakeEndpoints.h"
#include "SessionToken.h"
#include "SystemReachability.h"
#include "TemplateFile.h"
#include "TemplateUtil.h"
#include "TimeUtil.h"

#include <QTimeZone>
#include <QUrl>

namespace {

// The fixture's service is keyed by method and path, so these constants both script replies and
// pick out the requests to count.
const QString modifyPath = QStringLiteral("/api/v1/template/modify");
const QString copyPath = QStringLiteral("/api/v1/template/copy");
const QString presignedPath = QStringLiteral("/api/v1/oss/presigned");
const QString post = QStringLiteral("POST");

// The envelope carries no data and a non-zero code, which the upload takes as a refusal. The
// request itself still reaches the log, so a refused attempt shows the same three entries as an
// accepted one.
FakeReply modifyFailure()
{
    return FakeReply::envelope(nullptr, 1, QStringLiteral("template rejected"));
}

// The id given here ends up in the row's netId column once the upload is recorded, which lets a
// test tell a scripted reply from the default one, whose id is "fake-template".
FakeReply modifySuccess(const QString &id)
{
    return FakeReply::envelope(Json{{"id", id.toStdString()}});
}

// Log entries of one full attempt without background bytes: cover, then document, then the modify
// request that refers to both. Background bytes would add "file:background.png" in front.
QStringList attempt(const QString &title)
{
    return {QStringLiteral("file:cover.png"), QStringLiteral("file:json.json"), QStringLiteral("modify:") + title};
}

// Dumps the table in insertion order, columns joined by "|" and rows by a newline. An unset netId
// leaves nothing between its bars, as in "A|0|1||1000". In saveNet, 0 is waiting and 2 is
// uploaded; 1 marks the template in flight.
QString rows()
{
    return sqliteCommand(QStringLiteral("SELECT title, saveNet, saveNetErrorTimes, netId, timestamp FROM template ORDER BY id"));
}

class TemplateUploadQueueTest : public TemplateUtilTest
{
protected:
    // Runs the event loop until the queue stops, and gives false after ten seconds. It returns
    // true at once if the run has not begun yet, so callers first make sure that it has, through a
    // reachability report, a counted request or an event.
    static bool idle() { return QTest::qWaitFor([] { return !TemplateUtil::isBusy(); }, 10000); }
    // Counts modify requests received since the log was last cleared, whether or not they were
    // answered. With a delayed reply this returns while the upload is still in flight, which is
    // the moment the interruption tests need.
    bool modifiesSent(qsizetype count)
    {
        return QTest::qWaitFor([&] { return service.requestsTo(modifyPath).size() >= count; }, 10000);
    }
    // Starts the queue online with the waiting rows loaded.
    TestReachability *startOnline(qsizetype waiting)
    {
        // Loading finishes later, through the event loop, so the whole list is awaited before
        // going online; otherwise the run could start on an incomplete list. The check is an
        // EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
        TestReachability *reachability = startQueue();
        EXPECT_TRUE(QTest::qWaitFor([&] { return TemplateUtil::templates().size() == waiting; }, 10000));
        reachability->report(true);
        return reachability;
    }
    // Uploads one record directly, past the queue, and returns its outcome. The queue's own work,
    // such as the second attempt and the error count, does not happen here. The record is copied,
    // so the caller's object stays as it was.
    bool upload(const TemplateBean &record)
    {
        return finished([&](auto done) { TemplateUtil::saveToNetData(std::make_shared<TemplateBean>(record), nullptr, done); });
    }
};

} // namespace

TEST_F(TemplateUploadQueueTest, OfflineWaitsThenUploadsInOrderWithOneRetry)
{
    // A failed run stamps its row with the current time, so the clock is frozen to make that
    // timestamp comparable to the millisecond.
    const QDateTime now(QDate(2026, 3, 5), QTime(9, 30), QTimeZone::utc());
    TimeUtil::setClock([now] { return now; });
    const qint64 a = saveWaiting(QStringLiteral("A"));
    // B fills the optional fields so that its modify body can be compared as a whole further down,
    // while A keeps the defaults.
    const qint64 b = saveWaiting(QStringLiteral("B"), [](TemplateBean &record) {
        record.tags = {TemplateTagBean{.name = QStringLiteral("food")}, TemplateTagBean{.name = QStringLiteral("shelf")}};
        record.classifications = {ClassificationBean{.id = QStringLiteral("k1")}, ClassificationBean{.id = QStringLiteral("k2")}};
        record.specification_id = QStringLiteral("spec-3");
        record.type = 1;
        record.column_count = 2;
        record.column_gap = 1.5;
        record.background_color = QStringLiteral("#ffffff");
    });
    // One-time replies are used up in order: A is refused, B is accepted, and A's second attempt
    // is refused too. Without the third, that attempt would get the default reply and succeed.
    service.replyOnce(post, modifyPath, modifyFailure());
    service.replyOnce(post, modifyPath, modifySuccess(QStringLiteral("cloud-B")));
    service.replyOnce(post, modifyPath, modifyFailure());

    TestReachability *reachability = startQueue();
    // The rows are loaded before any report about the connection; only sending depends on being
    // online.
    ASSERT_TRUE(QTest::qWaitFor([] { return TemplateUtil::templates().size() == 2; }, 10000));
    reachability->report(false);
    EXPECT_FALSE(TemplateUtil::isBusy());
    EXPECT_FALSE(TemplateUtil::isOnline());
    EXPECT_TRUE(service.requests().isEmpty()) << "offline: nothing is sent";
    EXPECT_TRUE(TemplateUtil::isWaiting(QString::number(a)));
    EXPECT_TRUE(TemplateUtil::isWaiting(QString::number(b)));

    // The run starts inside this call, so the queue is already busy when it returns and idle()
    // cannot pass too early.
    reachability->report(true);
    EXPECT_TRUE(TemplateUtil::isOnline());
    EXPECT_TRUE(TemplateUtil::isBusy());
    ASSERT_TRUE(idle());
    // A refused template goes behind the others and gets one more attempt in the same run, hence
    // A, B, A.
    EXPECT_EQ(uploadLog(), attempt(QStringLiteral("A")) + attempt(QStringLiteral("B")) + attempt(QStringLiteral("A")));
    // A leaves the list although it failed twice. Its row still has saveNet 0, so a later load
    // brings it back.
    EXPECT_TRUE(TemplateUtil::templates().isEmpty());
    EXPECT_FALSE(TemplateUtil::isWaiting(QString::number(a)));

    // Two refusals in one run add a single error: A reads 0 errors before and 1 after, with the
    // frozen time as its timestamp. B was saved with timestamp 1000 and success does not touch it.
    EXPECT_EQ(rows(), QStringLiteral("A|0|1||%1\nB|2|0|cloud-B|1000").arg(now.toMSecsSinceEpoch()))
        << "A waits for the next run with one more error; B keeps its own time";
    ASSERT_TRUE(QTest::qWaitFor([&] { return uploadedEvents.size() == 1; }, 10000));
    EXPECT_EQ(uploadedEvents.first().db_id, QString::number(b));
    EXPECT_EQ(uploadedEvents.first().id, QStringLiteral("cloud-B"));
    EXPECT_EQ(uploadedEvents.first().db_saveNet, 2);
    // One refresh and one upload event in total: A's two failures announce nothing.
    EXPECT_EQ(eventOrder, (QStringList{QStringLiteral("net refresh"), QStringLiteral("uploaded")}));

    const QString stored = storedAddress();
    // Index 1 is the second modify request, B's. The comparison is on the encoded text, so key
    // order and number format count as well. The storage gives one address for every file, so a
    // single arg() fills both the cover and the link.
    EXPECT_EQ(jsontext::encode(modifyBody(1)),
              QStringLiteral(R"({"id":"","title":"B","edition":{"cover":"%1","link":"%1"},"tags":["food","shelf"],)"
                             R"("classifications":["k1","k2"],"metadata":{"specification_id":"spec-3","shape":"CIRCLE",)"
                             R"("width":40.0,"height":30.0,"background":"","column_count":2,"column_gap":1.5,)"
                             R"("background_color":"#ffffff"},"visibility":"PRIVATE"})")
                  .arg(stored)
                  .toStdString());
    EXPECT_EQ(modifyBody(0)["metadata"].contains("specification_id"), false) << "an empty specification is left out";
    // The shape follows the record's type: B with type 1 was sent as CIRCLE above, and A with the
    // type it was saved with goes out as RECTANGLE.
    EXPECT_EQ(modifyBody(0)["metadata"]["shape"], "RECTANGLE");
}

TEST_F(TemplateUploadQueueTest, RowThatCannotBeMarkedUploadedFailsTheUpload)
{
    const QDateTime now(QDate(2026, 3, 5), QTime(9, 30), QTimeZone::utc());
    TimeUtil::setClock([now] { return now; });
    // Two ways for SQLite to refuse the update. RAISE(IGNORE) skips the row without an error, so
    // the statement succeeds with no row changed; RAISE(ABORT) makes the statement itself fail.
    // Checking only for an SQL error would miss the first.
    const struct
    {
        const char *name;
        const char *refusal; // what the database does with the row update
    } refusals[] = {{"no row changed", "RAISE(IGNORE)"}, {"update failed", "RAISE(ABORT, 'disk full')"}};
    for (const auto &row : refusals) {
        SCOPED_TRACE(row.name);
        sqliteCommand(QStringLiteral("DELETE FROM template"));
        service.clearRequests();
        const qint64 id = saveWaiting(QStringLiteral("A"));
        // The trigger fires only for updates that set saveNet to 2, so the in-flight mark, the
        // error count and the timestamp can still be written.
        sqliteCommand(QStringLiteral("CREATE TRIGGER keep_waiting BEFORE UPDATE ON template WHEN NEW.saveNet = 2 BEGIN SELECT %1; END")
                          .arg(QLatin1String(row.refusal)));
        // A lasting reply, unlike replyOnce: it answers both attempts here and the upload after
        // the trigger is dropped.
        service.reply(post, modifyPath, modifySuccess(QStringLiteral("cloud-A")));

        startOnline(1);
        ASSERT_TRUE(idle());
        EXPECT_EQ(uploadLog(), attempt(QStringLiteral("A")) + attempt(QStringLiteral("A"))) << "a failure, tried once more";
        // The first attempt succeeded at the service, so its id is kept in memory and sent with
        // the second. The row could not take it, which is why netId is still empty in the next
        // check.
        EXPECT_EQ(modifyBody(1)["id"], "cloud-A") << "the retry replaces the copy it made instead of making another";
        EXPECT_EQ(rows(), QStringLiteral("A|0|1||%1").arg(now.toMSecsSinceEpoch())) << "the row still waits, with its error";

        // Once the row can be written the next run uploads it, and only that success is announced.
        sqliteCommand(QStringLiteral("DROP TRIGGER keep_waiting"));
        // The queue is still online, so loading the row again also starts a run.
        TemplateUtil::loadData();
        // The event is awaited before idle(), because just after loadData() the queue may not be
        // busy yet and idle() would pass with nothing uploaded.
        ASSERT_TRUE(QTest::qWaitFor([&] { return uploadedEvents.size() == 1; }, 10000));
        ASSERT_TRUE(idle());
        EXPECT_EQ(uploadedEvents.first().db_id, QString::number(id));
        EXPECT_EQ(eventOrder, (QStringList{QStringLiteral("net refresh"), QStringLiteral("uploaded")}));
        // Success changes saveNet and netId only; the error count of 1 and the time of the failure
        // stay.
        EXPECT_EQ(rows(), QStringLiteral("A|2|1|cloud-A|%1").arg(now.toMSecsSinceEpoch()));

        // The fixture lives through both passes of the loop, so the queue is shut down and the
        // collected events are emptied by hand before the next case.
        TemplateUtil::dispose();
        uploadedEvents.clear();
        eventOrder.clear();
        netRefreshEvents = 0;
    }
}

TEST_F(TemplateUploadQueueTest, RecordAlreadyUploadedCountsAsDoneWithoutARequest)
{
    // Only the record in the file says 2; the row is still inserted as waiting with 0. The upload
    // goes by the record it is handed, so it reports success and does not correct the row.
    saveWaiting(QStringLiteral("Done"), [](TemplateBean &record) { record.db_saveNet = 2; });
    const std::optional<TemplateBean> fromFile = TemplateFile::read(CacheDBUtil::templateFilePath(QStringLiteral("Done")));
    ASSERT_TRUE(fromFile.has_value());
    ASSERT_EQ(fromFile->db_saveNet, 2);
    EXPECT_TRUE(upload(*fromFile));
    EXPECT_TRUE(service.requests().isEmpty());
    EXPECT_EQ(rows(), QStringLiteral("Done|0|0||1000")) << "the row is left as it was";
}

TEST_F(TemplateUploadQueueTest, BackgroundGoesUpOnlyAsBytesOrIsSentAsItsWebAddress)
{
    // The picture exists and is readable, so its absence from the requests shows that it was not
    // picked up, rather than that reading it failed. Both its name and its bytes contain
    // "private", the word searched for below.
    const QString picture = home() + QStringLiteral("/private.png");
    ASSERT_TRUE(CacheHelper::writeFile(picture, QByteArray("\x89PNG private", 12)));
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString background;
        bool presignedFails;
        bool uploaded;
        QStringList files; // stored files, in order
        QString sentBackground; // "stored" for the storage's address
    };
    const QString web = QStringLiteral("https://cdn.example.com/bg.png");
    const QStringList coverAndDocument{QStringLiteral("file:cover.png"), QStringLiteral("file:json.json")};
    // Background bytes go up before the cover, so refusing the first storage request leaves an
    // empty log and no modify request. A path, file address, device or share with no bytes does
    // not stop the upload; it is sent as an empty background. Reading /dev/zero would not end by
    // itself, so that case also shows the device is not opened.
    const QList<Case> cases{
        {"bytes", "\x89PNG bytes", QString(), false, true, QStringList{QStringLiteral("file:background.png")} + coverAndDocument, QStringLiteral("stored")},
        {"bytes failing", "\x89PNG bytes", QString(), true, false, {}, QString()},
        {"local path", {}, picture, false, true, coverAndDocument, QString()},
        {"file address", {}, QUrl::fromLocalFile(picture).toString(), false, true, coverAndDocument, QString()},
        {"missing local path", {}, home() + QStringLiteral("/gone.png"), false, true, coverAndDocument, QString()},
        {"device", {}, QStringLiteral("/dev/zero"), false, true, coverAndDocument, QString()},
        {"share", {}, QStringLiteral("//127.0.0.2/share/bg.png"), false, true, coverAndDocument, QString()},
        {"web address", {}, web, false, true, coverAndDocument, web},
        {"none", {}, QString(), false, true, coverAndDocument, QString()},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        service.clearRequests();
        // Refuses only the first request for a storage address, which in the failing case belongs
        // to the background.
        if (row.presignedFails)
            service.replyOnce(post, presignedPath, FakeReply::envelope(nullptr, 1, QStringLiteral("quota")));
        // The record is built in memory and has no row in the table, so these cases cover the
        // requests alone.
        TemplateBean record;
        record.title = QString::fromLatin1(row.name);
        record.backgroundData = row.bytes;
        record.background = row.background;
        record.editCoverData = "\x89PNG cover";
        record.editJsonString = QStringLiteral("{}");
        EXPECT_EQ(upload(record), row.uploaded);
        QStringList expected = row.files;
        if (row.uploaded)
            expected.append(QStringLiteral("modify:") + record.title);
        EXPECT_EQ(uploadLog(), expected);
        if (row.uploaded) {
            // The storage's address is known only from the running service, so the table holds the
            // marker "stored" and it is replaced here.
            const QString sent = row.sentBackground == u"stored" ? storedAddress() : row.sentBackground;
            EXPECT_EQ(modifyBody(0)["metadata"]["background"], sent.toStdString());
        }
        for (const RecordedRequest &request : service.requests())
            EXPECT_FALSE(request.body.contains("private")) << "the local picture was sent";
    }
}

// A library template whose background names a file, saved while signed out, goes up through the
// running queue without that file.
TEST_F(TemplateUploadQueueTest, QueuedLibraryTemplateNeverSendsTheFileItsBackgroundNames)
{
    const QString secret = home() + QStringLiteral("/id_ed25519");
    ASSERT_TRUE(CacheHelper::writeFile(secret, QByteArray("PRIVATE KEY material")));
    // The PUBLIC visibility is what marks a library template: the upload first asks for a private
    // copy of pub-1 and then works on that copy.
    const qint64 row = saveWaiting(QStringLiteral("Library"), [&](TemplateBean &record) {
        record.id = QStringLiteral("pub-1");
        record.visibility = QStringLiteral("PUBLIC");
        record.background = secret;
    });
    service.replyOnce(post, copyPath, FakeReply::envelope(Json{{"id", "copy-9"}}));

    startOnline(1);
    ASSERT_TRUE(idle());
    EXPECT_EQ(uploadLog(), QStringList{QStringLiteral("copy:pub-1")} + attempt(QStringLiteral("Library")));
    // Each request is searched, the copy request included, for both the file's contents and its
    // name, since the path alone would already give something away.
    for (const RecordedRequest &request : service.requests()) {
        EXPECT_FALSE(request.body.contains("PRIVATE KEY")) << request.path.toStdString();
        EXPECT_FALSE(request.body.contains("id_ed25519")) << request.path.toStdString();
    }
    EXPECT_EQ(modifyBody(0)["id"], "copy-9");
    // The field is still sent, as an empty string, rather than left out.
    EXPECT_EQ(modifyBody(0)["metadata"]["background"], "");
    // The row ends with the id from the modify reply, here the default one, and not with copy-9
    // from the copy reply.
    EXPECT_EQ(sqliteCommand(QStringLiteral("SELECT saveNet, netId FROM template WHERE id = %1").arg(row)),
              QStringLiteral("2|fake-template"));
}

TEST_F(TemplateUploadQueueTest, NoCoverOrDocumentFailsWithoutARequest)
{
    // Each record has just one of the two required parts, so each absence is tested by itself, and
    // both must be noticed before the first file is sent.
    TemplateBean noCover;
    noCover.editJsonString = QStringLiteral("{}");
    TemplateBean noDocument;
    noDocument.editCoverData = "\x89PNG";
    EXPECT_FALSE(upload(noCover));
    EXPECT_FALSE(upload(noDocument));
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(TemplateUploadQueueTest, LibraryTemplateIsCopiedFirstAndNeverModified)
{
    const qint64 row = saveWaiting(QStringLiteral("Library"), [](TemplateBean &record) {
        record.id = QStringLiteral("pub-1");
        record.visibility = QStringLiteral("PUBLIC");
    });
    const QString path = CacheDBUtil::templateFilePath(QStringLiteral("Library"));
    // Reads the waiting row afresh on each call, so every attempt starts from what the one before
    // it stored.
    auto waiting = [] { return CacheDBUtil::querySaveNetTemplates().value(0); };

    // The copy fails: nothing else is sent and the library template stays as it was.
    service.replyOnce(post, copyPath, FakeReply::envelope(nullptr, 1, QStringLiteral("no copy")));
    EXPECT_FALSE(upload(waiting()));
    EXPECT_EQ(uploadLog(), QStringList{QStringLiteral("copy:pub-1")});
    // The error count stays 0 after a failure because upload() goes past the queue, which does the
    // counting.
    EXPECT_EQ(rows(), QStringLiteral("Library|0|0|pub-1|1000"));
    EXPECT_EQ(TemplateFile::read(path)->visibility, QStringLiteral("PUBLIC"));
    EXPECT_TRUE(host.toasts.isEmpty()) << "a failed copy shows nothing";

    // The copy succeeds but the upload fails later: the row and the file keep the private copy.
    service.clearRequests();
    service.replyOnce(post, copyPath, FakeReply::envelope(Json{{"id", "copy-9"}}));
    // The refusal comes after the copy was made. The copy's id must be stored before the files go
    // up, or each retry would create another copy at the service.
    service.replyOnce(post, modifyPath, modifyFailure());
    EXPECT_FALSE(upload(waiting()));
    EXPECT_EQ(uploadLog(), QStringList{QStringLiteral("copy:pub-1")} + attempt(QStringLiteral("Library")));
    EXPECT_EQ(modifyBody(0)["id"], "copy-9");
    EXPECT_EQ(rows(), QStringLiteral("Library|0|0|copy-9|1000"));
    const std::optional<TemplateBean> stored = TemplateFile::read(path);
    EXPECT_EQ(stored->visibility, QStringLiteral("PRIVATE"));
    EXPECT_EQ(stored->id, QStringLiteral("copy-9"));

    // The next attempt uploads the copy without copying again.
    service.clearRequests();
    // The stored record is now PRIVATE with id copy-9, so it no longer counts as a library
    // template and goes straight to the files and modify.
    EXPECT_TRUE(upload(waiting()));
    EXPECT_EQ(uploadLog(), attempt(QStringLiteral("Library")));
    EXPECT_EQ(modifyBody(0)["id"], "copy-9");
    EXPECT_EQ(sqliteCommand(QStringLiteral("SELECT saveNet, netId FROM template WHERE id = %1").arg(row)), QStringLiteral("2|fake-template"));
}

TEST_F(TemplateUploadQueueTest, CopyWhoseRowCannotBeUpdatedLeavesTheLibraryTemplateAlone)
{
    saveWaiting(QStringLiteral("Library"), [](TemplateBean &record) {
        record.id = QStringLiteral("pub-1");
        record.visibility = QStringLiteral("PUBLIC");
    });
    // The record is read before the table is emptied, so the upload holds a valid record whose row
    // is gone when the copy's id is to be written.
    const TemplateBean waiting = CacheDBUtil::querySaveNetTemplates().value(0);
    sqliteCommand(QStringLiteral("DELETE FROM template"));
    service.replyOnce(post, copyPath, FakeReply::envelope(Json{{"id", "copy-9"}}));
    EXPECT_FALSE(upload(waiting));
    // The upload ends right after the copy: without a row to remember copy-9 no file goes up, and
    // the template file keeps its public identity.
    EXPECT_EQ(uploadLog(), QStringList{QStringLiteral("copy:pub-1")});
    const std::optional<TemplateBean> stored = TemplateFile::read(CacheDBUtil::templateFilePath(QStringLiteral("Library")));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->visibility, QStringLiteral("PUBLIC"));
    EXPECT_EQ(stored->id, QStringLiteral("pub-1"));
}

TEST_F(TemplateUploadQueueTest, SignOutStopsTheRunAtItsNextStep)
{
    saveWaiting(QStringLiteral("A"));
    const qint64 b = saveWaiting(QStringLiteral("B"));
    // The delay of 300 ms keeps A in flight long enough for the sign-out to fall between its
    // request and its reply.
    service.replyOnce(post, modifyPath, modifySuccess(QStringLiteral("cloud-A")).delayed(300));
    startOnline(2);
    ASSERT_TRUE(modifiesSent(1));
    SessionToken::setToken(QString());
    ASSERT_TRUE(idle());
    // A's upload is not cut off: its reply is still recorded, as the rows at the end show. The
    // token is checked before B, which is therefore not started.
    EXPECT_EQ(uploadLog(), attempt(QStringLiteral("A")));
    EXPECT_EQ(TemplateUtil::templates().size(), 1) << "the list waits for the next sign-in";
    EXPECT_TRUE(TemplateUtil::isWaiting(QString::number(b)));

    SessionToken::setToken(QStringLiteral("token-2"));
    eventBus().fire(TemplateUtilLoginEvent{});
    // The count includes A's earlier request, so two means that B was sent. Waiting for it first
    // keeps idle() from passing before the new run begins.
    ASSERT_TRUE(modifiesSent(2));
    ASSERT_TRUE(idle());
    EXPECT_EQ(uploadLog(), attempt(QStringLiteral("A")) + attempt(QStringLiteral("B")));
    EXPECT_EQ(rows(), QStringLiteral("A|2|0|cloud-A|1000\nB|2|0|fake-template|1000"));
}

TEST_F(TemplateUploadQueueTest, LosingTheInternetStopsTheRunAndRegainingRestartsIt)
{
    saveWaiting(QStringLiteral("A"));
    saveWaiting(QStringLiteral("B"));
    service.replyOnce(post, modifyPath, modifySuccess(QStringLiteral("cloud-A")).delayed(300));
    TestReachability *reachability = startOnline(2);
    ASSERT_TRUE(modifiesSent(1));
    // Going offline has the same effect as signing out: the upload in flight finishes and B stays
    // in the list.
    reachability->report(false);
    ASSERT_TRUE(idle());
    EXPECT_EQ(uploadLog(), attempt(QStringLiteral("A")));
    EXPECT_EQ(TemplateUtil::templates().size(), 1);

    // The report alone resumes the run with the list kept in memory; no sign-in event is needed.
    reachability->report(true);
    ASSERT_TRUE(modifiesSent(2));
    ASSERT_TRUE(idle());
    EXPECT_EQ(uploadLog(), attempt(QStringLiteral("A")) + attempt(QStringLiteral("B")));
    EXPECT_TRUE(TemplateUtil::templates().isEmpty());
}

TEST_F(TemplateUploadQueueTest, SignInDuringARunUploadsEveryRowOnce)
{
    const qint64 a = saveWaiting(QStringLiteral("A"));
    saveWaiting(QStringLiteral("B"));
    service.replyOnce(post, modifyPath, modifySuccess(QStringLiteral("cloud-A")).delayed(300));
    startOnline(2);
    ASSERT_TRUE(modifiesSent(1));
    // C goes into the database only. The running queue learns of it when the sign-in event makes
    // it load the rows again.
    saveWaiting(QStringLiteral("C"));
    eventBus().fire(TemplateUtilLoginEvent{});
    ASSERT_TRUE(QTest::qWaitFor([] { return TemplateUtil::templates().size() == 3; }, 10000));
    EXPECT_TRUE(TemplateUtil::isWaiting(QString::number(a))) << "the template in flight still waits";
    // The value 1 marks A as in flight. It has to survive the reload, because a fresh 0 would let
    // A be sent a second time.
    EXPECT_EQ(TemplateUtil::templates().first().db_saveNet, 1);

    ASSERT_TRUE(modifiesSent(3));
    ASSERT_TRUE(idle());
    // B was in the list both before and after the reload, and still appears once.
    EXPECT_EQ(uploadLog(), attempt(QStringLiteral("A")) + attempt(QStringLiteral("B")) + attempt(QStringLiteral("C")));
    EXPECT_EQ(sqliteCommand(QStringLiteral("SELECT count(*) FROM template WHERE saveNet = 2")), QStringLiteral("3"));
}

TEST_F(TemplateUploadQueueTest, NothingLoadsWhileSignedOutOrAfterDispose)
{
    saveWaiting(QStringLiteral("A"));
    SessionToken::setToken(QString());
    TestReachability *reachability = startQueue();
    reachability->report(true);
    eventBus().fire(TemplateUtilLoginEvent{});
    // Nothing is expected to happen, so there is no condition to wait for; two passes of the event
    // loop give queued work a chance to run before the list is checked.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(TemplateUtil::templates().isEmpty());
    EXPECT_FALSE(TemplateUtil::isBusy());

    // Disposing drops the subscription and the online state reported earlier. The new token then
    // removes the signed-out reason, so an empty list after the next event is due to dispose()
    // alone.
    TemplateUtil::dispose();
    EXPECT_EQ(eventBus().subscriberCount(typeid(TemplateUtilLoginEvent)), 0);
    EXPECT_FALSE(TemplateUtil::isOnline());
    SessionToken::setToken(QStringLiteral("token-3"));
    eventBus().fire(TemplateUtilLoginEvent{});
    QCoreApplication::processEvents();
    EXPECT_TRUE(TemplateUtil::templates().isEmpty());
    EXPECT_TRUE(service.requests().isEmpty());
}

// Runs the real reachability source instead of the test one, so it accepts either answer and
// checks only when and how often a report comes.
TEST(SystemReachabilityTest, ReportsOnceSoonAfterStart)
{
    SystemReachability reachability;
    QList<bool> reports;
    QObject::connect(&reachability, &ReachabilitySource::reachabilityChanged, [&reports](bool connected) { reports.append(connected); });
    reachability.start();
    // The first report arrives through the event loop, so a caller may still connect right after
    // start() without missing it.
    EXPECT_TRUE(reports.isEmpty()) << "never inside start";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.isEmpty(); }, 10000));
    // One more pass lets a duplicate report that is already queued show itself before the count is
    // taken.
    QCoreApplication::processEvents();
    EXPECT_EQ(reports.size(), 1) << "a report only when the state changes";
}
