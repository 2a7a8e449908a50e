// Opening a template file given at start: which files open, under which title and row, that the
// pending path is used once, and that a file from elsewhere opens as a template that can upload.
#include "TemplateUtilFixture.h"

#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "ShareUtil.h"
#include "TemplateFile.h"
#include "TemplateUtil.h"

namespace {

// Adds the two steps that the tests combine: writing a template file, and opening a path the way a
// start with that file does.
class ShareUtilTest : public TemplateUtilTest
{
protected:
    // The title, cloud id and row id stored here are markers: a test that finds one of them in the
    // opened record knows it was read from the file. Returns the path so that the call can stand
    // inside opened().
    QString writeTemplate(const QString &path, const QString &background = QString())
    {
        TemplateBean record;
        record.title = QStringLiteral("inner title");
        record.id = QStringLiteral("cloud-in-file");
        record.db_id = QStringLiteral("99");
        record.width = 50;
        record.height = 30;
        record.background = background;
        EXPECT_TRUE(TemplateFile::write(path, record));
        return path;
    }

    // Gives the title of the template that opened, or "<nothing>". Only openedTemplates is cleared
    // first, so host.openedTemplates.value(0) belongs to the latest call, while unopenedFiles
    // collects over the whole test.
    QString opened(const QString &path)
    {
        host.openedTemplates.clear();
        ShareUtil::setPendingPath(path);
        ShareUtil::push();
        // Holds for refused paths too: a pending path is used up even when nothing opens.
        EXPECT_TRUE(ShareUtil::pendingPath().isEmpty());
        return host.openedTemplates.isEmpty() ? QStringLiteral("<nothing>") : host.openedTemplates.first().title;
    }
};

} // namespace

TEST_F(ShareUtilTest, OnlyVqzFilesOpen)
{
    const QString folder = home();
    // The title is the file's base name, not the "inner title" stored in it.
    EXPECT_EQ(opened(writeTemplate(folder + QStringLiteral("/shelf.vqz"))), QStringLiteral("shelf"));
    const TemplateBean record = host.openedTemplates.value(0);
    EXPECT_EQ(record.db_filePath, folder + QStringLiteral("/shelf.vqz"));
    EXPECT_EQ(record.db_local, 1);
    EXPECT_EQ(record.db_id, QString()) << "a file from elsewhere has no row";
    EXPECT_EQ(record.id, QString());
    EXPECT_EQ(record.db_ctimestamp, 0);

    // The suffix is matched with its case, so ".VQZ" does not count.
    EXPECT_EQ(opened(writeTemplate(folder + QStringLiteral("/upper.VQZ"))), QStringLiteral("<nothing>"));
    EXPECT_EQ(opened(writeTemplate(folder + QStringLiteral("/plain.json"))), QStringLiteral("<nothing>"));
    EXPECT_EQ(opened(QString()), QStringLiteral("<nothing>"));
    EXPECT_TRUE(host.unopenedFiles.isEmpty()) << "what is no template file is not reported";
    // A template file that is not there or cannot be read is reported, named, to the user.
    EXPECT_EQ(opened(folder + QStringLiteral("/missing.vqz")), QStringLiteral("<nothing>"));
    // Valid JSON, but an array is no template record; the garbage file below is not JSON at all.
    ASSERT_TRUE(CacheHelper::writeFile(folder + QStringLiteral("/array.vqz"), QStringLiteral("[1,2]")));
    EXPECT_EQ(opened(folder + QStringLiteral("/array.vqz")), QStringLiteral("<nothing>"));
    ASSERT_TRUE(CacheHelper::writeFile(folder + QStringLiteral("/garbage.vqz"), QByteArray("\xff\xfe not json")));
    EXPECT_EQ(opened(folder + QStringLiteral("/garbage.vqz")), QStringLiteral("<nothing>"));
    // One entry for each failed file, in the order tried.
    EXPECT_EQ(host.unopenedFiles, (QStringList{folder + QStringLiteral("/missing.vqz"), folder + QStringLiteral("/array.vqz"),
                                              folder + QStringLiteral("/garbage.vqz")}));
}

TEST_F(ShareUtilTest, SavedTemplateOpensWithItsRow)
{
    // The file lies where saved templates are kept, and the row below names the same path. That
    // row is what sets this case apart from a file found elsewhere.
    const QString path = writeTemplate(CacheDBUtil::templateFilePath(QStringLiteral("Saved")));
    DbTemplateInsert row;
    row.filePath = path;
    row.title = QStringLiteral("Saved");
    row.width = 50;
    row.height = 30;
    row.netId = QStringLiteral("cloud-7");
    row.saveNet = 2;
    row.timestamp = 1700000000000;
    // A negative id would mean that the insert failed.
    const qint64 id = CacheDBUtil::insertTemplate(row);
    ASSERT_GE(id, 0);

    EXPECT_EQ(opened(path), QStringLiteral("Saved"));
    const TemplateBean record = host.openedTemplates.value(0);
    EXPECT_EQ(record.db_id, QString::number(id));
    // The row wins over the file, which says "cloud-in-file".
    EXPECT_EQ(record.id, QStringLiteral("cloud-7"));
    // Too large for 32 bits, so a narrowed timestamp would show here.
    EXPECT_EQ(record.db_ctimestamp, 1700000000000);
}

// The first push() uses up the pending path, so the second finds none and the count stays at one.
TEST_F(ShareUtilTest, PushOpensOnce)
{
    ShareUtil::setPendingPath(writeTemplate(home() + QStringLiteral("/once.vqz")));
    ShareUtil::push();
    ShareUtil::push();
    EXPECT_EQ(host.openedTemplates.size(), 1);
    EXPECT_EQ(TemplateFile::fileName(QStringLiteral("shelf")), QStringLiteral("shelf.vqz"));
}

// A background that names a path on this machine is emptied on opening, while a web address is
// kept.
TEST_F(ShareUtilTest, OutsideFileKeepsNoLocalPicturePath)
{
    opened(writeTemplate(home() + QStringLiteral("/local.vqz"), QStringLiteral("/home/someone/.ssh/id_rsa")));
    EXPECT_EQ(host.openedTemplates.value(0).background, QString());
    opened(writeTemplate(home() + QStringLiteral("/web.vqz"), QStringLiteral("https://cdn.example.com/bg.png")));
    EXPECT_EQ(host.openedTemplates.value(0).background, QStringLiteral("https://cdn.example.com/bg.png"));
}

TEST_F(ShareUtilTest, OutsideFileOpensAsTheUsersOwnTemplateAndUploads)
{
    // Saved elsewhere as a print record of a library template that was uploaded there.
    TemplateBean elsewhere;
    // The fields from here to localFileError are given values that opening must reset; left at
    // their defaults, they would let the checks below pass without any reset.
    elsewhere.title = QStringLiteral("inner title");
    elsewhere.id = QStringLiteral("library-7");
    elsewhere.visibility = QStringLiteral("PUBLIC");
    elsewhere.printRecord = true;
    elsewhere.db_saveNet = 2;
    elsewhere.db_saveNetErrorTimes = 3;
    elsewhere.localFileError = true;
    elsewhere.width = 40.0;
    elsewhere.height = 30.0;
    elsewhere.editCoverData = QByteArray("\x89PNG cover", 11);
    elsewhere.editJsonString = QStringLiteral(R"({"schema":{"scale":3.0},"templates":[]})");
    ASSERT_TRUE(TemplateFile::write(home() + QStringLiteral("/outside.vqz"), elsewhere));

    ASSERT_EQ(opened(home() + QStringLiteral("/outside.vqz")), QStringLiteral("outside"));
    // A copy, which the upload below works on.
    const TemplateBean record = host.openedTemplates.value(0);
    EXPECT_EQ(record.id, QString());
    EXPECT_EQ(record.visibility, QString());
    EXPECT_FALSE(record.printRecord);
    EXPECT_FALSE(record.localFileError);
    // Was 2 in the file: the upload state of the other machine does not carry over, nor do its 3
    // failed attempts.
    EXPECT_EQ(record.db_saveNet, 0);
    EXPECT_EQ(record.db_saveNetErrorTimes, 0);

    // Saving it to the cloud uploads it as the user's own: no copy of a library template first.
    EXPECT_TRUE(finished([&](auto done) { TemplateUtil::saveToNetData(std::make_shared<TemplateBean>(record), nullptr, done); }));
    // Both files go up before the modify request, whose body carries their addresses. A copy
    // request would appear as a further entry.
    EXPECT_EQ(uploadLog(), (QStringList{QStringLiteral("file:cover.png"), QStringLiteral("file:json.json"), QStringLiteral("modify:outside")}));
    // The default given to value() turns a missing key into a failed comparison. The file said
    // PUBLIC, so PRIVATE shows that its visibility was not passed on.
    EXPECT_EQ(modifyBody(0).value("visibility", Json("")), Json("PRIVATE"));
}
