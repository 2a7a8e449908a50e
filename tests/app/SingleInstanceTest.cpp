// One instance per user: a later start of the real program hands its file over and ends, the
// running window opens it; the socket is the user's alone and takes nothing but a bounded JSON
// array of texts.
#include "AppShellFixture.h"

#include "MainLogic.h"
#include "ShareUtil.h"
#include "WaitFor.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

class SingleInstanceTest : public AppShellTest
{
};

} // namespace

TEST_F(SingleInstanceTest, ALaterStartHandsItsFileOverAndEnds)
{
    startFirst();
    EXPECT_TRUE(waitFor([&] { return shell->pendingFiles().isOpening(); }));
    QSignalSpy handOvers(instance.get(), &SingleInstance::received);

    EXPECT_EQ(startLater({writeTemplate(QStringLiteral("shelf.vqz")), writeTemplate(QStringLiteral("ignored.vqz"))}), 0);
    EXPECT_TRUE(waitFor([&] { return titles() == QStringList{u"shelf"_s}; })) << titles().join(u',').toStdString();
    EXPECT_EQ(MainLogic::of()->state().selectedIndex, 1);

    // Something that is no template, or nothing at all, only raises the window.
    QFile notes(home() + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("[]");
    notes.close();
    handOvers.clear();
    EXPECT_EQ(startLater({home() + QStringLiteral("/notes.txt")}), 0);
    EXPECT_EQ(startLater({}), 0);
    EXPECT_TRUE(waitFor([&] { return handOvers.count() == 2; })) << "hand-overs: " << handOvers.count();
    EXPECT_EQ(titles(), QStringList{u"shelf"_s});
    EXPECT_TRUE(shell->window().isVisible());
}

TEST_F(SingleInstanceTest, FilesArrivingBeforeTheWindowSettledAllOpenInOrder)
{
    ShareUtil::setPendingPath(writeTemplate(QStringLiteral("from command line.vqz")));
    startFirst(false);
    QSignalSpy handOvers(instance.get(), &SingleInstance::received);
    EXPECT_EQ(startLater({writeTemplate(QStringLiteral("second.vqz"))}), 0);
    EXPECT_EQ(startLater({writeTemplate(QStringLiteral("third.vqz"))}), 0);
    // A hand-over brings the window up: whether its exposure is handled before the second file is
    // taken depends on how busy the machine is, and either way none may replace another.
    EXPECT_TRUE(waitFor([&] { return handOvers.count() == 2; })) << "hand-overs: " << handOvers.count();
    shell->start();
    EXPECT_TRUE(waitFor([&] {
        return titles() == QStringList{u"from command line"_s, u"second"_s, u"third"_s};
    })) << titles().join(u',').toStdString();
}

TEST_F(SingleInstanceTest, OnlyABoundedJsonArrayOfTextsIsTaken)
{
    const struct
    {
        const char *message;
        std::optional<QStringList> arguments;
    } rows[] = {
        {R"(["/a/b.vqz","x"])", QStringList{u"/a/b.vqz"_s, u"x"_s}},
        {R"([])", QStringList{}},
        {R"(["\u4e2d.vqz"])", QStringList{u"中.vqz"_s}},
        {R"({"path":"/a.vqz"})", std::nullopt},
        {R"(["/a.vqz",1])", std::nullopt},
        {R"("/a.vqz")", std::nullopt},
        {R"([["/a.vqz"]])", std::nullopt},
        {"not json", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &row : rows)
        EXPECT_EQ(SingleInstance::decode(QByteArray(row.message)), row.arguments) << row.message;
    EXPECT_EQ(SingleInstance::decode(SingleInstance::encode({QStringLiteral("a \"b\".vqz")})),
              QStringList{u"a \"b\".vqz"_s});

    startFirst();
    QSignalSpy handOvers(instance.get(), &SingleInstance::received);
    writeRaw("not json");
    writeRaw(R"({"path":"x.vqz"})");
    writeRaw("[\"" + QByteArray(SingleInstance::maxMessageBytes, 'a') + "\"]");
    writeRaw(R"(["after.vqz"])");
    EXPECT_TRUE(waitFor([&] { return handOvers.count() == 1; })) << "hand-overs: " << handOvers.count();
    EXPECT_EQ(handOvers.first().first().toStringList(), QStringList{u"after.vqz"_s});
}

TEST_F(SingleInstanceTest, TheSocketIsTheUsersAlone)
{
    startFirst();
    const QString name = SingleInstance::serverName();
    EXPECT_TRUE(name.startsWith(runtime + QLatin1Char('/'))) << name.toStdString();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 077, 0u) << "group and others have no access";

    // A runtime folder others may enter is not used: a private folder of its own is.
    shell.reset();
    instance.reset();
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0755), 0);
    const QString fallback = SingleInstance::serverName();
    EXPECT_FALSE(fallback.startsWith(runtime)) << fallback.toStdString();
    ASSERT_FALSE(fallback.isEmpty());
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(fallback).path()).constData(), &info), 0);
    EXPECT_EQ(info.st_uid, ::geteuid());
    EXPECT_EQ(info.st_mode & 077, 0u);
}
