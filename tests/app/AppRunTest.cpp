// A run of the application as its start makes it, over what an earlier run stored: storage opens
// before anything reads a setting, and the stored settings, not their defaults, are what it uses.
#include "AppRun.h"
#include "AppShellFixture.h"
#include "CacheUtil.h"
#include "DebugCapture.h"
#include "LocalStorage.h"
#include "LocaleUtil.h"
#include "SessionToken.h"
#include "WaitFor.h"

#include <QRegularExpression>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

class AppRunTest : public AppShellTest
{
};

} // namespace

TEST_F(AppRunTest, StorageOpensBeforeTheRunReadsWhatAnEarlierRunStored)
{
    // An earlier run chose Traditional Chinese and the service of this machine (the fixture's
    // address setting), and signed in there. This run is started beside a demo service, as
    // scripts/run.sh starts it, whose address the setting outranks.
    FakeService demo;
    ASSERT_TRUE(demo.listen());
    ASSERT_TRUE(CacheUtil::setLanguage(u"zh_TW"_s));
    vault->tokens.insert(service.baseUrl(), u"token-of-this-machine"_s);
    vault->tokens.insert(demo.baseUrl(), u"token-of-the-demo"_s);
    LocalStorage::close();
    const QByteArray savedAddress = qgetenv("VELLORA_SERVICE_ADDRESS");
    qputenv("VELLORA_SERVICE_ADDRESS", demo.baseUrl().toUtf8());
    const auto restoreAddress = qScopeGuard([&] { qputenv("VELLORA_SERVICE_ADDRESS", savedAddress); });
    instance = std::make_unique<SingleInstance>();
    ASSERT_EQ(instance->claim({}), SingleInstance::Claim::first);

    DebugCapture output;
    AppRun run(instance.get(), vault);
    EXPECT_EQ(LocaleUtil::getLocaleCode(), u"zh_TW"_s);
    EXPECT_EQ(SessionToken::getToken(), u"token-of-this-machine"_s);
    ASSERT_TRUE(waitFor([&] { return run.shell().window().isVisible(); }));
    ASSERT_TRUE(waitFor([&] { return !service.requests().isEmpty(); })) << "the home tab's start asks the stored service";
    EXPECT_EQ(service.requests().first().header("Authorization"), QByteArray("token-of-this-machine"));
    EXPECT_TRUE(demo.requests().isEmpty());
    const QStringList early = output.lines().filter(QRegularExpression(u"storage is closed|before storage was opened"_s));
    EXPECT_TRUE(early.isEmpty()) << early.join(u'\n').toStdString();
}
