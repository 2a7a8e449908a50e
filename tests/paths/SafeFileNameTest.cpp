/*
 * Pins down which names pass as a single path component and how such a name is joined to a folder.
 * Names that could climb out, change drive or carry an encoded separator must give an empty
 * component and no joined path, while ordinary names come back unchanged.
 */
#include "SafeFileName.h"

#include <gtest/gtest.h>

namespace {

struct HostileName
{
    const char *name;
};

class RefusedNameTest : public testing::TestWithParam<HostileName>
{
};

} // namespace

TEST_P(RefusedNameTest, IsNoComponentAndJoinsNowhere)
{
    // "x%00.ttf" arrives as literal percent text: a real zero byte would end the C string early.
    const QString name = QString::fromUtf8(GetParam().name);
    EXPECT_EQ(SafeFileName::component(name), QString());
    EXPECT_EQ(SafeFileName::join(QStringLiteral("/data/fonts"), name), std::nullopt);
    // The empty folder stands for the root, so an accepted ".." would come out as "/..".
    EXPECT_EQ(SafeFileName::join(QString(), name), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(HostileNames, RefusedNameTest,
                         testing::Values(HostileName{""}, HostileName{" "}, HostileName{"."}, HostileName{".."},
                                         HostileName{"x.ttf/.."}, HostileName{"../x.ttf"}, HostileName{"a/b.ttf"},
                                         HostileName{"%2F..%2Fx.ttf"}, HostileName{"..%5C..%5Cx.ttf"},
                                         HostileName{"%2E%2E"}, HostileName{"..\\x.ttf"}, HostileName{"C:x.ttf"},
                                         HostileName{"C:\\x.ttf"}, HostileName{"x.ttf\n"}, HostileName{"x%00.ttf"}));

TEST(SafeFileNameTest, PlainNamesStayAsTheyAre)
{
    EXPECT_EQ(SafeFileName::component(QStringLiteral("Noto Sans.ttf")), QStringLiteral("Noto Sans.ttf"));
    EXPECT_EQ(SafeFileName::component(QStringLiteral("思源黑体.otf")), QStringLiteral("思源黑体.otf"));
    EXPECT_EQ(SafeFileName::component(QStringLiteral("..hidden.ttf")), QStringLiteral("..hidden.ttf"));
    // No two hex digits follow this percent sign, so it encodes nothing.
    EXPECT_EQ(SafeFileName::component(QStringLiteral("100%.ttf")), QStringLiteral("100%.ttf"));
}

TEST(SafeFileNameTest, JoinsInsideTheFolderAndAnEmptyFolderMeansTheRoot)
{
    EXPECT_EQ(SafeFileName::join(QStringLiteral("/data/fonts"), QStringLiteral("a.ttf")), QStringLiteral("/data/fonts/a.ttf"));
    // The separator is added even after a trailing slash; POSIX paths read the doubled one as one.
    EXPECT_EQ(SafeFileName::join(QStringLiteral("/data/fonts/"), QStringLiteral("a.ttf")), QStringLiteral("/data/fonts//a.ttf"));
    EXPECT_EQ(SafeFileName::join(QString(), QStringLiteral("a.ttf")), QStringLiteral("/a.ttf"));
    EXPECT_EQ(SafeFileName::join(QStringLiteral("fonts"), QStringLiteral("a.ttf")), QStringLiteral("fonts/a.ttf"));
}
