// The service's font record as a label font record.
#include "FontBean.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds a FontBean from a service record and checks its getters, its JSON form and the loading of
// its file. Only the link varies between records, because the file name comes from it: the last
// part, percent-decoded, or empty when refused. That name is then looked up in a given folder, and
// the result of loading arrives through a callback.
Json serviceRecord(const char *link)
{
    return {{"id", 42}, {"name", "Sans Fixture"}, {"link", link}, {"locale", "zh"},
            {"cover_normal", "https://cdn.example/n.png"}, {"cover_downloaded", "https://cdn.example/d.png"},
            {"cover_chosen", "https://cdn.example/c.png"}};
}

} // namespace

TEST(FontBeanTest, AnswersTheRecordGettersFromTheServiceFields)
{
    const auto bean = FontBean::fromJson(serviceRecord("https://cdn.example/fonts/Sans%20Fixture.ttf"));
    // The family is the service's numeric id as text, not the display name.
    EXPECT_EQ(bean->fontFamily(), QStringLiteral("42"));
    EXPECT_EQ(bean->fileName(), QStringLiteral("Sans Fixture.ttf"));
    EXPECT_EQ(bean->downloadURL(), QStringLiteral("https://cdn.example/fonts/Sans%20Fixture.ttf"));
    EXPECT_EQ(bean->name(), QStringLiteral("Sans Fixture"));
    EXPECT_FALSE(bean->loaded());
    // The whole text is compared, so the key order counts too. The id came in as the number 42 and
    // goes out as a string.
    EXPECT_EQ(jsontext::encode(bean->toJson()),
              R"({"font_family":"42","file_name":"Sans Fixture.ttf","name":"Sans Fixture",)"
              R"("download_url":"https://cdn.example/fonts/Sans%20Fixture.ttf","locale":"zh",)"
              R"("link":"https://cdn.example/fonts/Sans%20Fixture.ttf","id":"42",)"
              R"("cover_normal":"https://cdn.example/n.png","cover_downloaded":"https://cdn.example/d.png",)"
              R"("cover_chosen":"https://cdn.example/c.png"})");

    // Written into a document, it reads back as a plain font record of the same family and file.
    const auto record = LvFontFamily::fromJson(bean->toJson());
    EXPECT_EQ(record->fontFamily(), QStringLiteral("42"));
    EXPECT_EQ(record->fileName(), bean->fileName());
}

TEST(FontBeanTest, LoadsTheDownloadedFileAndRefusesLinksThatLeaveTheFolder)
{
    QTemporaryDir fonts;
    QFile source(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    // The copy carries the decoded name, with a space, because the bean looks for that name and
    // not for "Sans%20Fixture.ttf".
    ASSERT_TRUE(source.copy(fonts.filePath(QStringLiteral("Sans Fixture.ttf"))));
    const auto bean = FontBean::fromJson(serviceRecord("https://cdn.example/fonts/Sans%20Fixture.ttf"));
    EXPECT_TRUE(bean->existsSyncPath(fonts.path()));
    // Empty means no answer yet, which keeps a missing callback apart from a reported failure.
    std::optional<bool> answer;
    QObject context;
    bean->loadFontPath(fonts.path(), &context, [&answer](bool loaded) { answer = loaded; });
    EXPECT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }));
    EXPECT_EQ(answer, true);
    EXPECT_NE(bean->styleFamily(), QStringLiteral("42"));

    // On Windows a name starting with "C:" points to a drive and not into the folder. The name is
    // refused as a whole and not shortened to "Sans Fixture.ttf".
    const auto hostile = FontBean::fromJson(serviceRecord("https://cdn.example/fonts/C:Sans%20Fixture.ttf"));
    EXPECT_EQ(hostile->fileName(), QString());
    EXPECT_EQ(hostile->file(), std::nullopt);
    EXPECT_FALSE(hostile->existsSyncPath(fonts.filePath(QStringLiteral("sub"))));
    EXPECT_FALSE(hostile->loadFont());
}
