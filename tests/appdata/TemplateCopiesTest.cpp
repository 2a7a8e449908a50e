// The template copies: a cloud template downloaded to a file, a file registered in the database, a
// copy to a file and a copy in the cloud, checked in the files, the rows and the request log.
#include "TemplateUtilFixture.h"

#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "TemplateFile.h"
#include "TemplateUtil.h"

#include <QDir>

namespace {

// The tests compare this text with editJsonString exactly, so spacing and the form of numbers such
// as 3.0 have to survive the download, the template file and the read.
const QByteArray documentText = R"({"schema":{"scale":3.0},"templates":[]})";

// Builds cloud records against the fake service, runs downloads to their end and looks for
// leftovers on disk.
class TemplateCopiesTest : public TemplateUtilTest
{
protected:
    // A template of the cloud list whose document and cover the fake service serves.
    TemplateBean cloudTemplate(const QString &coverPath, const QByteArray &cover, int coverDelayMs = 0)
    {
        service.serveFile(QStringLiteral("/files/doc.json"), documentText, "application/json");
        // The delay applies to the cover alone, so a test can hold one download at that step while
        // another goes past it.
        service.reply(QStringLiteral("GET"), coverPath, FakeReply::text(200, cover, "image/png").delayed(coverDelayMs));
        TemplateBean record;
        // The row id is the same for each record made here.
        // TwoDownloadsOfOneTemplateKeepTheirOwnCovers depends on that.
        record.db_id = QStringLiteral("5");
        record.id = QStringLiteral("cloud-5");
        record.title = QStringLiteral("Cloud shelf");
        record.width = 50.0;
        record.height = 25.0;
        record.link = service.baseUrl() + QStringLiteral("/files/doc.json");
        record.cover = service.baseUrl() + coverPath;
        return record;
    }

    bool download(const TemplateBean &record, const QString &target)
    {
        // Turns the callback style of TemplateUtil::download into a plain bool: finished()
        // supplies the done callback and hands back what it was called with.
        return finished([&](auto done) { TemplateUtil::download(record, target, nullptr, done); });
    }

    QStringList coverFilesLeft() const
    {
        // Finds temporaries by "cover" in their names. If the download named them otherwise, the
        // checks for leftovers would pass without testing anything.
        return QDir(CacheHelper::cachePath()).entryList({QStringLiteral("*cover*")}, QDir::Files);
    }

    QString target(const QString &name) const { return home() + QLatin1Char('/') + name; }
};

QString templateRows()
{
    // netId comes last, so a row that ends in "|" has an empty cloud id. Reading through the
    // sqlite3 command shows what is stored, apart from how the application reads it.
    return sqliteCommand(QStringLiteral("SELECT id, title, width, height, saveNet, saveNetErrorTimes, netId FROM template ORDER BY id"));
}

} // namespace

TEST_F(TemplateCopiesTest, DownloadWritesTheFileAndRegistersIt)
{
    const QString path = target(QStringLiteral("shelf.vqz"));
    ASSERT_TRUE(download(cloudTemplate(QStringLiteral("/files/cover.png"), "\x89PNG cover"), path));
    const std::optional<TemplateBean> written = TemplateFile::read(path);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->editJsonString, QString::fromUtf8(documentText));
    EXPECT_EQ(written->editCoverData, QByteArray("\x89PNG cover"));
    EXPECT_EQ(written->title, QStringLiteral("Cloud shelf"));
    // The row takes its title from the file name "shelf", while the file keeps "Cloud shelf". The
    // cloud id of the record is not carried into netId.
    EXPECT_EQ(templateRows(), QStringLiteral("1|shelf|50.0|25.0|2|0|"));
    EXPECT_TRUE(coverFilesLeft().isEmpty()) << "the temporary cover is removed";
    // The refresh event may arrive after the download has reported success, so it is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return localRefreshEvents == 1; }, 10000));

    // Downloading again to a registered file keeps its row and cloud id.
    ASSERT_EQ(sqliteCommand(QStringLiteral("UPDATE template SET netId = 'kept-1', saveNet = 0, saveNetErrorTimes = 3")), QString());
    TemplateBean wider = cloudTemplate(QStringLiteral("/files/cover.png"), "\x89PNG cover");
    wider.width = 70.0;
    ASSERT_TRUE(download(wider, path));
    // The second download changes the width to 70 and puts saveNet and the error count back to 2
    // and 0. Row id 1 and netId survive, which shows an update rather than a delete and insert.
    EXPECT_EQ(templateRows(), QStringLiteral("1|shelf|70.0|25.0|2|0|kept-1"));
}

TEST_F(TemplateCopiesTest, TwoDownloadsOfOneTemplateKeepTheirOwnCovers)
{
    // The 300 ms delay keeps this download open while the quick one runs. Both records have db_id
    // "5", so a temporary cover named after that id alone would be overwritten by the other
    // download.
    const TemplateBean slow = cloudTemplate(QStringLiteral("/files/slow.png"), "\x89PNG slow", 300);
    const TemplateBean quick = cloudTemplate(QStringLiteral("/files/quick.png"), "\x89PNG quick");
    ASSERT_EQ(slow.db_id, quick.db_id);
    // An empty optional means not finished yet. The wait tests just whether both hold a value, so
    // a failed download ends it too, and the outcomes are checked afterwards.
    std::optional<bool> slowDone;
    std::optional<bool> quickDone;
    TemplateUtil::download(slow, target(QStringLiteral("slow.vqz")), nullptr, [&](bool ok) { slowDone = ok; });
    TemplateUtil::download(quick, target(QStringLiteral("quick.vqz")), nullptr, [&](bool ok) { quickDone = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return slowDone && quickDone; }, 10000));
    EXPECT_TRUE(*slowDone);
    EXPECT_TRUE(*quickDone);
    EXPECT_EQ(TemplateFile::read(target(QStringLiteral("slow.vqz")))->editCoverData, QByteArray("\x89PNG slow"));
    EXPECT_EQ(TemplateFile::read(target(QStringLiteral("quick.vqz")))->editCoverData, QByteArray("\x89PNG quick"));
    EXPECT_TRUE(coverFilesLeft().isEmpty());
}

TEST_F(TemplateCopiesTest, FailedDownloadWritesNothing)
{
    // Each of the three records has one broken part and is otherwise good: a document that is not
    // served, a cover that is not served, and a cover given as a file URL, which must not be read
    // from the local disk.
    TemplateBean noDocument = cloudTemplate(QStringLiteral("/files/cover.png"), "\x89PNG cover");
    noDocument.link = service.baseUrl() + QStringLiteral("/files/missing.json");
    TemplateBean noCover = cloudTemplate(QStringLiteral("/files/cover.png"), "\x89PNG cover");
    noCover.cover = service.baseUrl() + QStringLiteral("/files/missing.png");
    TemplateBean localCover = cloudTemplate(QStringLiteral("/files/cover.png"), "\x89PNG cover");
    localCover.cover = QStringLiteral("file:///etc/hostname");
    for (const TemplateBean &record : {noDocument, noCover, localCover}) {
        EXPECT_FALSE(download(record, target(QStringLiteral("shelf.vqz"))));
        EXPECT_FALSE(QFile::exists(target(QStringLiteral("shelf.vqz"))));
    }
    // A failed download must leave no row either, as a row without its file would be listed as
    // broken.
    EXPECT_TRUE(CacheDBUtil::queryTemplates(0).isEmpty());
    EXPECT_TRUE(coverFilesLeft().isEmpty());
}

TEST_F(TemplateCopiesTest, SaveAsLocalRegistersTheFileUnderItsName)
{
    const QString path = target(QStringLiteral("Price tag.vqz"));
    TemplateBean record;
    record.db_id = QStringLiteral("77");
    record.id = QStringLiteral("cloud-77");
    record.title = QStringLiteral("old title");
    record.width = 60.0;
    record.height = 40.0;
    ASSERT_TRUE(TemplateFile::write(path, record));
    // The record is passed by reference and rewritten: its title becomes the file name without the
    // extension, its row id and cloud id are cleared, and it is marked local. A caller that still
    // needs the cloud ids has to keep a copy.
    EXPECT_TRUE(TemplateUtil::saveAsLocal(record, path));
    EXPECT_EQ(record.title, QStringLiteral("Price tag"));
    EXPECT_EQ(record.db_id, QString());
    EXPECT_EQ(record.id, QString());
    EXPECT_EQ(record.db_local, 1);
    EXPECT_EQ(templateRows(), QStringLiteral("1|Price tag|60.0|40.0|2|0|"));
    EXPECT_TRUE(CacheDBUtil::querySaveNetTemplates().isEmpty()) << "a registered file is never uploaded";
    ASSERT_TRUE(QTest::qWaitFor([&] { return localRefreshEvents == 1; }, 10000));
}

TEST_F(TemplateCopiesTest, SaveAsLocalThatChangesNoRowFails)
{
    const QString path = target(QStringLiteral("Shelf.vqz"));
    TemplateBean record;
    record.width = 60.0;
    record.height = 40.0;
    ASSERT_TRUE(TemplateFile::write(path, record));
    ASSERT_TRUE(TemplateUtil::saveAsLocal(record, path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return localRefreshEvents == 1; }, 10000));
    // Sets saveNet to 0 so that an update that did get through would be visible, because
    // saveAsLocal writes 2.
    sqliteCommand(QStringLiteral("UPDATE template SET saveNet = 0"));

    // RAISE(IGNORE) skips the row without an error, so the statement succeeds with no row changed.
    // RAISE(ABORT) makes the statement itself fail. Checking for an SQL error alone would miss the
    // first case.
    for (const char *refusal : {"RAISE(IGNORE)", "RAISE(ABORT, 'disk full')"}) {
        SCOPED_TRACE(refusal);
        sqliteCommand(QStringLiteral("CREATE TRIGGER frozen BEFORE UPDATE ON template BEGIN SELECT %1; END").arg(QLatin1String(refusal)));
        EXPECT_FALSE(TemplateUtil::saveAsLocal(record, path));
        // Dropped within the loop, as the next pass creates a trigger of the same name and the
        // save after the loop has to get through.
        sqliteCommand(QStringLiteral("DROP TRIGGER frozen"));
        EXPECT_EQ(templateRows(), QStringLiteral("1|Shelf|60.0|40.0|0|0|"));
    }
    // The success that follows is the only other one announced.
    EXPECT_TRUE(TemplateUtil::saveAsLocal(record, path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return localRefreshEvents == 2; }, 10000));
    EXPECT_EQ(templateRows(), QStringLiteral("1|Shelf|60.0|40.0|2|0|"));
}

TEST_F(TemplateCopiesTest, CopyAsLocalWritesWholeOrNothing)
{
    TemplateBean record;
    record.title = QStringLiteral("Source");
    record.width = 30.0;
    record.height = 20.0;
    record.editJsonString = QString::fromUtf8(documentText);
    const QString copy = target(QStringLiteral("Copy of source.vqz"));
    EXPECT_TRUE(TemplateUtil::copyAsLocal(record, copy));
    EXPECT_EQ(TemplateFile::read(copy)->editJsonString, QString::fromUtf8(documentText));
    EXPECT_EQ(record.title, QStringLiteral("Source")) << "the source record is left alone";
    // The row is titled after the target file, as in saveAsLocal, though the record passed in
    // stays "Source".
    EXPECT_EQ(templateRows(), QStringLiteral("1|Copy of source|30.0|20.0|2|0|"));

    // A plain file stands where a folder would be needed, so the write fails whatever rights the
    // user running the test has.
    const QString blocked = target(QStringLiteral("a file"));
    ASSERT_TRUE(CacheHelper::writeFile(blocked, QByteArray("not a folder")));
    const QString unwritable = blocked + QStringLiteral("/copy.vqz");
    EXPECT_FALSE(TemplateUtil::copyAsLocal(record, unwritable));
    EXPECT_FALSE(QFile::exists(unwritable));
    // The second star in the pattern also catches a temporary file that adds a suffix after
    // ".vqz".
    EXPECT_EQ(QDir(home()).entryList({QStringLiteral("*.vqz*")}, QDir::Files), QStringList{QStringLiteral("Copy of source.vqz")})
        << "no partial file anywhere";
    EXPECT_EQ(templateRows(), QStringLiteral("1|Copy of source|30.0|20.0|2|0|"));
}

TEST_F(TemplateCopiesTest, CopyAsNetTitlesTheCopyWithTheTranslatedSuffix)
{
    TemplateBean record;
    record.id = QStringLiteral("cloud-1");
    record.title = QStringLiteral("Shelf");
    EXPECT_TRUE(finished([&](auto done) { TemplateUtil::copyAsNet(record, nullptr, done); }));
    const QList<RecordedRequest> copies = service.requestsTo(QStringLiteral("/api/v1/template/copy"));
    ASSERT_EQ(copies.size(), 1);
    // The whole body is compared, so the order of the keys counts. The title is the old one, a
    // hyphen and the translated suffix.
    EXPECT_EQ(copies.first().body, QByteArray(R"({"id":"cloud-1","title":"Shelf-[generic_replica]"})"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return netRefreshEvents == 1; }, 10000));

    // Each replyOnce() answers a single request, so the two failing replies are set up one at a
    // time, right before the copy that meets them.
    service.replyOnce(QStringLiteral("POST"), QStringLiteral("/api/v1/template/copy"), FakeReply::envelope(Json{{"id", ""}}));
    EXPECT_FALSE(finished([&](auto done) { TemplateUtil::copyAsNet(record, nullptr, done); }));
    service.replyOnce(QStringLiteral("POST"), QStringLiteral("/api/v1/template/copy"), FakeReply::envelope(nullptr, 1, QStringLiteral("no")));
    EXPECT_FALSE(finished([&](auto done) { TemplateUtil::copyAsNet(record, nullptr, done); }));
    // Delivers events already queued, so that a refresh wrongly sent by a failed copy would be
    // counted before the check. There is no condition to wait for, since nothing should happen.
    QCoreApplication::processEvents();
    EXPECT_EQ(netRefreshEvents, 1);
}
