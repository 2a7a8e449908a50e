// The plain connection: raw bodies and downloads of absolute addresses, no header of ours, only
// https and http on this machine, paths alone in the log, nothing left behind by a failed
// download, and TLS validated the standard way.
#include "NetServiceFixture.h"

#include "CacheHelper.h"
#include "DebugCapture.h"
#include "SessionToken.h"
#include "SignInEnd.h"
#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QTemporaryDir>

TEST_F(NetServiceTest, GetSimpleGivesTheRawBodyWithoutServiceHeaders)
{
    // A token has to exist, or the missing Authorization header checked below would prove nothing.
    SessionToken::setToken(QStringLiteral("never-on-plain"));
    // The real 3.0 would show if the body were parsed and written again on its way to the caller.
    const QByteArray document = R"({"schema":{"scale":3.0},"templates":[]})";
    service.serveFile(QStringLiteral("/files/label.json"), document, "application/json");

    // The outer optional is empty until the callback has run, the inner one when the fetch failed.
    // waitFor looks at the outer one only, so a failure ends the wait just as a success does.
    std::optional<std::optional<QString>> body;
    netClient().getSimple(QUrl(service.baseUrl() + QStringLiteral("/files/label.json")), nullptr, [&](std::optional<QString> text) { body = text; });
    ASSERT_TRUE(waitFor(body));
    EXPECT_EQ(*body, QString::fromUtf8(document)) << "the text as sent, 3.0 and all";
    const RecordedRequest &request = service.requests().last();
    EXPECT_FALSE(request.header("Authorization").has_value());
    for (const QByteArray &name : request.headerNames())
        EXPECT_FALSE(name.startsWith("x-")) << name.constData();

    // Without the reset the slot would still hold the first answer, and waitFor would return
    // before the second one came.
    body.reset();
    netClient().getSimple(QUrl(service.baseUrl() + QStringLiteral("/files/none.json")), nullptr, [&](std::optional<QString> text) { body = text; });
    ASSERT_TRUE(waitFor(body));
    EXPECT_FALSE(body->has_value());
    // A failed getSimple tells the user with one toast; the failed downloads further down expect
    // none.
    EXPECT_EQ(host.toasts.size(), 1);
}

TEST_F(NetServiceTest, PlainConnectionFetchesOnlyHttpAndHttps)
{
    // The file really exists and can be read, so an empty result for its file address comes from
    // the refused scheme and not from a missing file.
    const QString localFile = home() + QStringLiteral("/secret.txt");
    QFile secret(localFile);
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("private");
    // Closing flushes the text to disk before the address is fetched.
    secret.close();
    for (const QString &address : {QUrl::fromLocalFile(localFile).toString(), QStringLiteral("qrc:/assets/x.json"),
                                   QStringLiteral("data:text/plain,hello"), QStringLiteral("ftp://127.0.0.1/x")}) {
        std::optional<std::optional<QString>> body;
        netClient().getSimple(QUrl(address), nullptr, [&](std::optional<QString> text) { body = text; });
        ASSERT_TRUE(waitFor(body)) << address.toStdString();
        EXPECT_FALSE(body->has_value()) << address.toStdString();

        // The same address goes through the download call too, since the scheme rule has to hold
        // for both ways into the plain connection.
        std::optional<std::optional<QString>> saved;
        const QString destination = home() + QStringLiteral("/copy.txt");
        netClient().downloadSimple(QUrl(address), destination, nullptr, [&](std::optional<QString> path) { saved = path; });
        ASSERT_TRUE(waitFor(saved)) << address.toStdString();
        EXPECT_FALSE(saved->has_value()) << address.toStdString();
        EXPECT_FALSE(QFileInfo::exists(destination)) << address.toStdString();
    }
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(NetServiceTest, PlainHttpReachesOnlyThisMachine)
{
    // Every address goes through a proxy that is the fake service: a request that leaves for
    // another host is recorded there.
    struct ProxyGuard
    {
        // The application proxy belongs to the whole process. A failed ASSERT returns from the
        // test early, and the destructor still puts the default back for the tests that follow.
        ~ProxyGuard() { QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::DefaultProxy)); }
    } restore;
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), service.port()));
    netClient().configNet();
    // Anything that reaches the service is answered with 200, so a request let through would also
    // show as a body or a saved file, not just in the record.
    service.setFallback(FakeReply::text(200, "reached"));
    const QString destination = home() + QStringLiteral("/cover.png");
    // The rows cover a host name, a private IPv4 address, that address in its IPv4-mapped IPv6
    // form, and a scheme in capitals, so the rule cannot rest on comparing the text of the
    // address.
    for (const char *address : {"http://printer.example/cover.png", "http://10.0.0.8/cover.png", "http://[::ffff:10.0.0.8]/cover.png",
                                "HTTP://cdn.example.com/cover.png"}) {
        SCOPED_TRACE(address);
        std::optional<std::optional<QString>> body;
        netClient().getSimple(QUrl(QString::fromLatin1(address)), nullptr, [&](std::optional<QString> text) { body = text; });
        ASSERT_TRUE(waitFor(body));
        EXPECT_FALSE(body->has_value());

        std::optional<std::optional<QString>> saved;
        netClient().downloadSimple(QUrl(QString::fromLatin1(address)), destination, nullptr, [&](std::optional<QString> path) { saved = path; });
        ASSERT_TRUE(waitFor(saved));
        EXPECT_FALSE(saved->has_value());
        EXPECT_FALSE(QFileInfo::exists(destination));
    }
    EXPECT_TRUE(service.requests().isEmpty()) << "no request left for another host";

    // This machine by name is still fetched over http.
    service.serveFile(QStringLiteral("/files/local.json"), "{}", "application/json");
    // This fetch uses the same scheme, proxy and service as the refused ones, so its success shows
    // that the host alone decided above.
    std::optional<std::optional<QString>> local;
    netClient().getSimple(QUrl(QStringLiteral("http://localhost:%1/files/local.json").arg(service.port())), nullptr,
                          [&](std::optional<QString> text) { local = text; });
    ASSERT_TRUE(waitFor(local));
    EXPECT_EQ(*local, QStringLiteral("{}"));
}

TEST_F(NetServiceTest, PlainConnectionLogsThePathOnly)
{
    service.serveFile(QStringLiteral("/bucket/cover.png"), "png");
    // The names and values in the query are easy to recognise, so any trace of them in the log can
    // be searched for.
    const QString signedQuery = QStringLiteral("?X-Amz-Credential=AKIDSECRET&X-Amz-Signature=sig-secret");
    const QUrl present(service.baseUrl() + QStringLiteral("/bucket/cover.png") + signedQuery);
    QUrl withUser(service.baseUrl() + QStringLiteral("/bucket/missing.png") + signedQuery);
    // The password goes on the address that ends in 404, so the log line of a failed request is
    // tested for it as well.
    withUser.setUserInfo(QStringLiteral("user:pass-secret"));

    // The capture starts before the first request and is read after all four waits, so it holds
    // the lines of each of them.
    DebugCapture capture;
    for (const QUrl &address : {present, withUser}) {
        std::optional<std::optional<QString>> body;
        netClient().getSimple(address, nullptr, [&](std::optional<QString> text) { body = text; });
        ASSERT_TRUE(waitFor(body));
        std::optional<std::optional<QString>> saved;
        netClient().downloadSimple(address, home() + QStringLiteral("/cover.png"), nullptr, [&](std::optional<QString> path) { saved = path; });
        ASSERT_TRUE(waitFor(saved));
    }
    // Two addresses, each fetched once and downloaded once, make four requests. The ASSERT also
    // guards first() below, which needs a list that is not empty.
    ASSERT_EQ(service.requests().size(), 4);
    EXPECT_EQ(service.requests().first().query.size(), 2) << "the query itself is sent";
    const QString log = capture.lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(u"GET /bucket/cover.png 200")) << log.toStdString();
    EXPECT_TRUE(log.contains(u"GET /bucket/missing.png 404")) << log.toStdString();
    for (const char *secret : {"X-Amz", "AKIDSECRET", "sig-secret", "pass-secret"})
        EXPECT_FALSE(log.contains(QLatin1String(secret))) << secret << "\n" << log.toStdString();
}

TEST_F(NetServiceTest, DownloadSimpleWritesTheFileOrNothing)
{
    // The 262144 bytes are compared in full later, so a file cut short would be noticed.
    const QByteArray font(256 * 1024, 'F');
    service.serveFile(QStringLiteral("/fonts/Sans.ttf"), font);
    const QString destination = CacheHelper::getFontFilePath(service.baseUrl() + QStringLiteral("/fonts/Sans.ttf"));
    // The folder must be absent at the start, or the download could not show that it makes the
    // folders itself.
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
    // The missing address is now downloaded onto the font saved in the first step. The old bytes
    // must survive, so the destination may not be emptied before the download has succeeded.
    netClient().downloadSimple(QUrl(service.baseUrl() + QStringLiteral("/fonts/Missing.ttf")), destination, nullptr,
                               [&](std::optional<QString> path) { saved = path; });
    ASSERT_TRUE(waitFor(saved));
    EXPECT_EQ(contentOf(destination), font);
    EXPECT_TRUE(host.toasts.isEmpty());
    // Hidden files are listed too, so a leftover whose name starts with a dot would also break the
    // comparison.
    EXPECT_EQ(QDir(CacheHelper::fontsPath()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Sans.ttf")})
        << "no temporary file left beside it";
}

TEST_F(NetServiceTest, CancelledDownloadLeavesNoFile)
{
    // The reply is held back for two seconds, which leaves time to cancel while the request is
    // under way.
    service.reply(QStringLiteral("GET"), QStringLiteral("/fonts/Slow.ttf"), FakeReply::text(200, QByteArray(1024, 'S')).delayed(2000));
    const QString destination = home() + QStringLiteral("/downloads/Slow.ttf");
    // The call receives the address of this token, so it is declared here, where it outlives the
    // wait for the callback.
    NetCancelToken cancel;
    std::optional<std::optional<QString>> saved;
    netClient().downloadSimple(QUrl(service.baseUrl() + QStringLiteral("/fonts/Slow.ttf")), destination, nullptr,
                               [&](std::optional<QString> path) { saved = path; }, &cancel);
    // Waiting until the service has recorded the request makes sure that a running download is
    // cancelled and not one still to be sent. The leading :: picks the free function, because the
    // fixture's static member of the same name hides it.
    ASSERT_TRUE(::waitFor([&] { return !service.requests().isEmpty(); }));
    cancel.cancel();
    // A cancelled download still has to call back, with an empty path; otherwise this wait would
    // run into its time limit.
    ASSERT_TRUE(waitFor(saved));
    EXPECT_FALSE(saved->has_value());
    EXPECT_FALSE(QFileInfo::exists(destination));
    EXPECT_TRUE(QDir(home() + QStringLiteral("/downloads")).isEmpty(QDir::Files | QDir::Hidden));
    EXPECT_TRUE(host.toasts.isEmpty());
}

TEST_F(NetServiceTest, SelfSignedServiceIsRefusedUnlessTrusted)
{
    // The folder and the key files in it are deleted when the test ends.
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
    // The TLS handshake fails before any HTTP is sent, so the service has nothing to record.
    EXPECT_TRUE(secure.requests().isEmpty());

    // Only the list of trusted certificates changes between the two fetches of the same address,
    // so the first refusal is down to the certificate.
    NetOptions trusting;
    trusting.extraTrustedCertificates = {certificate->certificate};
    netClient().setOptions(trusting);
    body.reset();
    netClient().getSimple(address, nullptr, [&](std::optional<QString> text) { body = text; });
    ASSERT_TRUE(waitFor(body));
    EXPECT_EQ(*body, QStringLiteral("hello over tls"));

    // The service connection validates the same way.
    ASSERT_TRUE(changeServiceHost(secure.baseUrl()));
    secure.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/user/inspect"), FakeReply::envelope(Json{{"v", 9}}));
    EXPECT_EQ(getValue(QStringLiteral("/api/v1/user/inspect")), 9);
    // Default options no longer hold the extra certificate, so the call that has just given 9 must
    // fail, even though a connection to this host worked a moment ago.
    netClient().setOptions(NetOptions());
    netClient().resetErrorThrottle();
    EXPECT_EQ(getValue(QStringLiteral("/api/v1/user/inspect")), std::nullopt);
}
