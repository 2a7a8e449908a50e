// The file operations of local storage on real files.
#include "AppDataFixture.h"

#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "CachedLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Checks reading, writing, renaming, emptying and path building of local storage against the disk.
// Tests take their folders from the storage code itself, seed files with raw bytes through put(),
// call one operation and then look at the disk through contentOf() or QFileInfo, so a wrong return
// value and a wrong effect are caught separately. The ASSERT in put() leaves only put(), so after
// a failed seeding the calling test still runs on.
void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST_F(AppDataTest, ReadFileGivesTextForTextNamesAndBytesOtherwise)
{
    const QString folder = CacheHelper::filePath();
    // The name alone picks the type. "c.json.bak" counts as text although it ends in .bak, and
    // "e", which has no extension, comes back as bytes.
    const struct
    {
        const char *name;
        bool text;
    } rows[] = {{"a.json", true}, {"b.txt", true}, {"shelf.vqz", true}, {"c.json.bak", true}, {"d.png", false}, {"e", false}};
    // The same UTF-8 bytes go into each file, so only the name can explain a different result, and
    // the non-ASCII characters make a wrong decoding visible.
    const QByteArray bytes = QStringLiteral("标签 label").toUtf8();
    for (const auto &row : rows) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(row.name);
        put(path, bytes);
        const std::optional<FileContent> content = CacheHelper::readFile(path);
        ASSERT_TRUE(content.has_value()) << row.name;
        if (row.text) {
            // Checked before std::get, which throws when the variant holds the other type.
            ASSERT_TRUE(std::holds_alternative<QString>(*content)) << row.name;
            EXPECT_EQ(std::get<QString>(*content), QStringLiteral("标签 label"));
        } else {
            ASSERT_TRUE(std::holds_alternative<QByteArray>(*content)) << row.name;
            EXPECT_EQ(std::get<QByteArray>(*content), bytes);
        }
    }
    EXPECT_FALSE(CacheHelper::readFile(folder + QStringLiteral("/missing.json")).has_value());
}

TEST_F(AppDataTest, WriteFileReplacesWholeContentOrFailsCleanly)
{
    const QString path = CacheHelper::filePath() + QStringLiteral("/note.txt");
    EXPECT_EQ(CacheHelper::writeFile(path, QStringLiteral("a much longer first text")), path);
    // The second text is shorter on purpose: writing over the old bytes without truncating would
    // leave "shorth longer first text".
    EXPECT_EQ(CacheHelper::writeFile(path, QStringLiteral("short")), path);
    EXPECT_EQ(contentOf(path), QByteArray("short"));
    // The length is given because the data starts with a zero byte; without it QByteArray would
    // stop there and be empty.
    EXPECT_EQ(CacheHelper::writeFile(path, QByteArray("\x00\x01", 2)), path);
    EXPECT_EQ(contentOf(path), QByteArray("\x00\x01", 2));

    // The parent folder does not exist. The write has to report failure and must not create the
    // folder on the way.
    const QString nowhere = CacheHelper::filePath() + QStringLiteral("/no-such-folder/x.txt");
    EXPECT_FALSE(CacheHelper::writeFile(nowhere, QStringLiteral("x")).has_value());
    EXPECT_FALSE(QFileInfo::exists(CacheHelper::fileDirname(nowhere)));
}

TEST_F(AppDataTest, RenameFileNeverOverwrites)
{
    const QString folder = CacheDBUtil::templateFileDir();
    const QString a = folder + QStringLiteral("/a.vqz");
    const QString b = folder + QStringLiteral("/b.vqz");
    const QString c = folder + QStringLiteral("/c.vqz");
    put(a, "A");
    put(b, "B");
    // The target comes first and the source second. Both exist here, so the call is refused and
    // both files keep their bytes.
    EXPECT_FALSE(CacheHelper::renameFile(b, a).has_value());
    EXPECT_EQ(contentOf(a), QByteArray("A"));
    EXPECT_EQ(contentOf(b), QByteArray("B"));
    EXPECT_EQ(CacheHelper::renameFile(c, a), c);
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(contentOf(c), QByteArray("A"));
    // The rename to c.vqz has moved a.vqz away, so it now serves as a missing source.
    EXPECT_FALSE(CacheHelper::renameFile(a, folder + QStringLiteral("/gone.vqz")).has_value());
}

TEST_F(AppDataTest, DeleteDataDirectoryEmptiesTheFolderWithoutFollowingLinks)
{
    const QString folder = CacheDBUtil::templateFileDir(true);
    const QString outside = home() + QStringLiteral("/outside");
    QDir().mkpath(outside);
    put(outside + QStringLiteral("/keep.txt"), "keep");
    put(folder + QStringLiteral("/one.vqz"), "1");
    QDir().mkpath(folder + QStringLiteral("/nested/deeper"));
    put(folder + QStringLiteral("/nested/deeper/two.vqz"), "2");
    // The link points to a folder with a file in it. A recursive delete that went through the link
    // would take keep.txt along.
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/link")));

    CacheHelper::deleteDataDirectory(folder);

    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Hidden and System widen the listing, so leftovers that a plain listing skips would fail the
    // check too.
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    EXPECT_EQ(contentOf(outside + QStringLiteral("/keep.txt")), QByteArray("keep"));
}

TEST_F(AppDataTest, PathHelpers)
{
    EXPECT_EQ(CacheHelper::fileBaseName(QStringLiteral("/a/b/shelf.vqz")), QStringLiteral("shelf.vqz"));
    EXPECT_EQ(CacheHelper::fileDirname(QStringLiteral("/a/b/shelf.vqz")), QStringLiteral("/a/b"));
    // Only the last suffix is cut, so "shelf.v2.vqz" keeps its ".v2".
    EXPECT_EQ(CacheHelper::fileBaseNameWithoutExtension(QStringLiteral("/a/b/shelf.v2.vqz")), QStringLiteral("shelf.v2"));
    EXPECT_EQ(CacheHelper::fileBaseName(QString()), QString());

    // A plain prefix test: a sibling folder whose name starts with the same text counts as inside.
    const QString internal = CacheHelper::internalPath();
    EXPECT_TRUE(CacheHelper::internalFilePath(internal + QStringLiteral("/db/template/a.vqz")));
    EXPECT_TRUE(CacheHelper::internalFilePath(internal + QStringLiteral("-other/a.vqz")));
    EXPECT_FALSE(CacheHelper::internalFilePath(home() + QStringLiteral("/Documents/a.vqz")));

    // The file name is the last part of the address with percent escapes decoded, so %20 becomes a
    // space.
    EXPECT_EQ(CacheHelper::getFontFilePath(QStringLiteral("https://cdn.example/fonts/Noto%20Sans.ttf")),
              CacheHelper::fontsPath() + QStringLiteral("/Noto Sans.ttf"));
    EXPECT_EQ(CacheHelper::fontsPath(), CacheHelper::filePath() + QStringLiteral("/fonts"));
    // Decoded, the last part reads "../../x.ttf". An empty path is accepted, and so is a path
    // below the fonts folder without "..".
    const QString escaped = CacheHelper::getFontFilePath(QStringLiteral("https://cdn.example/fonts/..%2F..%2Fx.ttf"));
    EXPECT_TRUE(escaped.isEmpty() || (escaped.startsWith(CacheHelper::fontsPath() + QLatin1Char('/')) && !escaped.contains(u"..")))
        << escaped.toStdString();
    // A last part of ".." and an address without a file name both give an empty path, not the
    // fonts folder.
    EXPECT_EQ(CacheHelper::getFontFilePath(QStringLiteral("https://cdn.example/fonts/..")), QString());
    EXPECT_EQ(CacheHelper::getFontFilePath(QStringLiteral("https://cdn.example/")), QString());
    EXPECT_EQ(CacheHelper::getCacheFilePath(QStringLiteral("covers/cover.png")), CacheHelper::cachePath() + QStringLiteral("/cover.png"));
}

TEST_F(AppDataTest, ListFilesReadAsEmptyWhenMissingOrDamaged)
{
    // An object in place of the list gives no records. In the last row the 7 is skipped and the
    // records on both sides of it are kept, so three elements give 2.
    const struct
    {
        const char *content;
        qsizetype count;
    } rows[] = {{"", 0}, {"not json at all", 0}, {R"({"code":"+86"})", 0}, {"[]", 0}, {R"([{"code":"+86"},7,{"code":"+1"}])", 2}};
    for (const auto &row : rows) {
        put(CachedLists::allPhoneCountry(), row.content);
        EXPECT_EQ(CachedLists::readAllPhoneCountry().size(), row.count) << row.content;
    }
    ASSERT_TRUE(CachedLists::writeAllPhoneCountry({PhoneCountryBean{.zh_cn = QStringLiteral("中国"), .code = QStringLiteral("+86")}}));
    // The comparison is byte for byte: compact JSON, a fixed key order, unescaped Chinese text,
    // and unset fields written as empty strings.
    EXPECT_EQ(contentOf(CachedLists::allPhoneCountry()), QStringLiteral(R"([{"id":"","zh_cn":"中国","en_us":"","code":"+86"}])").toUtf8());
    EXPECT_EQ(CachedLists::readAllPhoneCountry()[0].zh_cn, QStringLiteral("中国"));
}
