// The plain connection: raw bodies and downloads of absolute addresses, no header of ours, only
// http and https, nothing left behind by a failed download, and TLS validated the standard way.
#include "NetServiceFixture.h"

#include "CacheHelper.h"
#include "CacheUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST_F(NetServiceTest, GetSimpleGivesTheRawBodyWithoutServiceHeaders)
{
    CacheUtil::setToken(QStringLiteral("never-on-plain"));
    const QByteArray document = R"({"schema":{"scale":3.0},"templates":[]})";
    service.serveFile(QStringLiteral("/files/label.json"), document, "application/json");

    std::optional<std::optional<QString>> body;
    netClient().getSimple(QUrl(service.baseUrl() + QStringLiteral("/files/label.json")), nullptr, [&](std::optional<QString> text) { body = text; });
    ASSERT_TRUE(waitFor(body));
    EXPECT_EQ(*body, QString::fromUtf8(document)) << "the text as sent, 3.0 and all";
    const RecordedRequest &request = service.requests().last();
    EXPECT_FALSE(request.header("Authorization").has_value());
    for (const QByteArray &name : request.headerNames())
        EXPECT_FALSE(name.startsWith("x-")) << name.constData();

    body.reset();
    netClient().getSimple(QUrl(service.baseUrl() + QStringLiteral("/files/none.json")), nullptr, [&](std::optional<QString> text) { body = text; });
    ASSERT_TRUE(waitFor(body));
    EXPECT_FALSE(body->has_value());
    EXPECT_EQ(host.toasts.size(), 1);
}

TEST_F(NetServiceTest, PlainConnectionFetchesOnlyHttpAndHttps)
{
    const QString localFile = home() + QStringLiteral("/secret.txt");
    QFile secret(localFile);
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("private");
    secret.close();
    for (const QString &address : {QUrl::fromLocalFile(localFile).toString(), QStringLiteral("qrc:/assets/x.json"),
                                   QStringLiteral("data:text/plain,hello"), QStringLiteral("ftp://127.0.0.1/x")}) {
        std::optional<std::optional<QString>> body;
        netClient().getSimple(QUrl(address), nullptr, [&](std::optional<QString> text) { body = text; });
        ASSERT_TRUE(waitFor(body)) << address.toStdString();
        EXPECT_FALSE(body->has_value()) << address.toStdString();

        std::optional<std::optional<QString>> saved;
        const QString destination = home() + QStringLiteral("/copy.txt");
        netClient().downloadSimple(QUrl(address), destination, nullptr, [&](std::optional<QString> path) { saved = path; });
        ASSERT_TRUE(waitFor(saved)) << address.toStdString();
        EXPECT_FALSE(saved->has_value()) << address.toStdString();
        EXPECT_FALSE(QFileInfo::exists(destination)) << address.toStdString();
    }
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(NetServiceTest, DownloadSimpleWritesTheFileOrNothing)
{
    const QByteArray font(256 * 1024, 'F');
    service.serveFile(QStringLiteral("/fonts/Sans.ttf"), font);
    const QString destination = CacheHelper::getFontFilePath(service.baseUrl() + QStringLiteral("/fonts/Sans.ttf"));
    ASSERT_FALSE(QFileInfo::exists(CacheHelper::fontsPath()));

    std::optional<std::optional<QString>> saved;
    netClient().downloadSimple(QUrl(service.baseUrl() + QStringLiteral("/fonts/Sans.ttf")), destination, nullptr,
                               [&](std::optional<QString> path) { saved = path; });
    ASSERT_TRUE(waitFor(saved));
    EXPECT_EQ(*saved, destination);
    EXPECT_EQ(contentOf(destination), font) << "folders made on the way";

    // A failed download: no file there, no toast, and an older file of that name is kept.
    const QString missing = CacheHelper::fontsPath() + QStringLiteral("/Missing.ttf");
    saved.reset();
    netClient().downloadSimple(QUrl(service.baseUrl() + QStringLiteral("/fonts/Missing.ttf")), missing, nullptr,
                               [&](std::optional<QString> path) { saved = path; });
    ASSERT_TRUE(waitFor(saved));
    EXPECT_FALSE(saved->has_value());
    EXPECT_FALSE(QFileInfo::exists(missing));
    saved.reset();
    netClient().downloadSimple(QUrl(service.baseUrl() + QStringLiteral("/fonts/Missing.ttf")), destination, nullptr,
                               [&](std::optional<QString> path) { saved = path; });
    ASSERT_TRUE(waitFor(saved));
    EXPECT_EQ(contentOf(destination), font);
    EXPECT_TRUE(host.toasts.isEmpty());
    EXPECT_EQ(QDir(CacheHelper::fontsPath()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Sans.ttf")})
        << "no temporary file left beside it";
}

TEST_F(NetServiceTest, CancelledDownloadLeavesNoFile)
{
    service.reply(QStringLiteral("GET"), QStringLiteral("/fonts/Slow.ttf"), FakeReply::text(200, QByteArray(1024, 'S')).delayed(2000));
    const QString destination = home() + QStringLiteral("/downloads/Slow.ttf");
    NetCancelToken cancel;
    std::optional<std::optional<QString>> saved;
    netClient().downloadSimple(QUrl(service.baseUrl() + QStringLiteral("/fonts/Slow.ttf")), destination, nullptr,
                               [&](std::optional<QString> path) { saved = path; }, &cancel);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.requests().isEmpty(); }, 5000));
    cancel.cancel();
    ASSERT_TRUE(waitFor(saved));
    EXPECT_FALSE(saved->has_value());
    EXPECT_FALSE(QFileInfo::exists(destination));
    EXPECT_TRUE(QDir(home() + QStringLiteral("/downloads")).isEmpty(QDir::Files | QDir::Hidden));
    EXPECT_TRUE(host.toasts.isEmpty());
}

TEST_F(NetServiceTest, SelfSignedServiceIsRefusedUnlessTrusted)
{
    QTemporaryDir keys;
    const std::optional<TestCertificate> certificate = TestCertificate::generate(keys.path());
    ASSERT_TRUE(certificate.has_value()) << "openssl could not make the test certificate";
    FakeService secure;
    ASSERT_TRUE(secure.listenTls(*certificate));
    secure.serveFile(QStringLiteral("/files/hello.txt"), "hello over tls", "text/plain");
    const QUrl address(secure.baseUrl() + QStringLiteral("/files/hello.txt"));

    std::optional<std::optional<QString>> body;
    netClient().getSimple(address, nullptr, [&](std::optional<QString> text) { body = text; });
    ASSERT_TRUE(waitFor(body));
    EXPECT_FALSE(body->has_value()) << "an unknown certificate authority is refused";
    EXPECT_EQ(host.toasts.size(), 1);
    EXPECT_TRUE(secure.requests().isEmpty());

    NetOptions trusting;
    trusting.extraTrustedCertificates = {certificate->certificate};
    netClient().setOptions(trusting);
    body.reset();
    netClient().getSimple(address, nullptr, [&](std::optional<QString> text) { body = text; });
    ASSERT_TRUE(waitFor(body));
    EXPECT_EQ(*body, QStringLiteral("hello over tls"));

    // The service connection validates the same way.
    ASSERT_TRUE(CacheUtil::setHost(secure.baseUrl()));
    secure.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/user/inspect"), FakeReply::envelope(Json{{"v", 9}}));
    EXPECT_EQ(getValue(QStringLiteral("/api/v1/user/inspect")), 9);
    netClient().setOptions(NetOptions());
    netClient().resetErrorThrottle();
    EXPECT_EQ(getValue(QStringLiteral("/api/v1/user/inspect")), std::nullopt);
}
