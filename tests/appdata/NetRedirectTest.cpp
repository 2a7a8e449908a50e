// Redirects against the fake service and a second one on another port that records what reaches
// it: the service connection follows a redirect only within the service, so the token and the
// service's headers never reach another host; the plain connection holds every hop to its
// address rule.
#include "NetServiceFixture.h"

#include "DebugCapture.h"
#include "FakeEndpoints.h"
#include "RequestUploadClient.h"
#include "SessionToken.h"

namespace {

// Adds a second service as the foreign origin. It answers whatever it is asked with the value 7
// and records it, so a redirect wrongly followed shows twice: as a 7 where no value is expected,
// and as a recorded request.
class NetRedirectTest : public NetServiceTest
{
protected:
    // The base class goes first, as it sets up what the tests build on. A failed ASSERT in here
    // keeps the test body from running. The token is set for each test, so that the header checks
    // have something to find.
    void SetUp() override
    {
        NetServiceTest::SetUp();
        ASSERT_TRUE(elsewhere.listen());
        elsewhere.setFallback(FakeReply::envelope(Json{{"v", 7}}));
        SessionToken::setToken(QStringLiteral("secret-token"));
    }

    // Posts the fixed body {"name":"value"}, reads v from the reply data and waits for the
    // callback. A failed call and a wait that ran out both give nullopt, but the second also fails
    // the test. It uses EXPECT because ASSERT cannot be used in a function that returns a value.
    std::optional<qint64> postValue(const QString &path)
    {
        std::optional<std::optional<qint64>> result;
        netClient().post<qint64>(
            path, Json{{"name", "value"}}, [](const Json &data) { return data.at("v").get<qint64>(); }, nullptr,
            [&result](std::optional<qint64> value) { result = value; });
        EXPECT_TRUE(waitFor(result)) << path.toStdString();
        return result.value_or(std::nullopt);
    }

    // It differs from the service in its port alone, which is enough to make it another origin.
    FakeService elsewhere;
};

} // namespace

TEST_F(NetRedirectTest, TheServiceConnectionNeverFollowsARedirectToAnotherOrigin)
{
    const QString landing = QStringLiteral("/api/v1/landing");
    struct Case
    {
        const char *name;
        const char *method;
        int status;
        QString target;
    };
    // 307 and 308 repeat the method and body, so following one would hand over the body as well as
    // the token. The target without a scheme takes the scheme of the request, and localhost names
    // the same machine by another host.
    const QList<Case> cases{
        {"302 to another port", "GET", 302, elsewhere.baseUrl() + landing},
        {"301 to another port", "GET", 301, elsewhere.baseUrl() + landing},
        {"307 keeps the body", "POST", 307, elsewhere.baseUrl() + landing},
        {"308 keeps the body", "POST", 308, elsewhere.baseUrl() + landing},
        {"without a scheme", "GET", 302, QStringLiteral("//127.0.0.1:%1%2").arg(elsewhere.port()).arg(landing)},
        {"another name of this machine", "GET", 302, QStringLiteral("http://localhost:%1%2").arg(elsewhere.port()).arg(landing)},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // Each row starts from nothing, so the single toast and the empty request list below
        // belong to this row alone.
        host.toasts.clear();
        netClient().resetErrorThrottle();
        elsewhere.clearRequests();
        const QString method = QString::fromLatin1(row.method);
        service.replyOnce(method, QStringLiteral("/api/v1/moved"), FakeReply::redirect(row.status, row.target));
        const std::optional<qint64> value = method == u"GET" ? getValue(QStringLiteral("/api/v1/moved")) : postValue(QStringLiteral("/api/v1/moved"));
        EXPECT_EQ(value, std::nullopt) << "a refused redirect fails the call";
        EXPECT_TRUE(elsewhere.requests().isEmpty()) << "nothing, and no token, reached the other address";
        EXPECT_EQ(host.toasts, QStringList{host.translate(QStringLiteral("dialog_net_error"))});
    }
}

TEST_F(NetRedirectTest, ARedirectWithinTheServiceIsFollowedWithItsHeaders)
{
    // One redirect gives a path alone and the other a full address of the service; both stay
    // within it and must be followed.
    service.replyOnce(QStringLiteral("GET"), QStringLiteral("/api/v1/moved"), FakeReply::redirect(302, QStringLiteral("/api/v1/landing")));
    service.replyOnce(QStringLiteral("POST"), QStringLiteral("/api/v1/moved"),
                      FakeReply::redirect(307, service.baseUrl() + QStringLiteral("/api/v1/landing")));
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/landing"), FakeReply::envelope(Json{{"v", 3}}));
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/landing"), FakeReply::envelope(Json{{"v", 4}}));

    EXPECT_EQ(getValue(QStringLiteral("/api/v1/moved")), 3);
    EXPECT_EQ(postValue(QStringLiteral("/api/v1/moved")), 4);
    const QList<RecordedRequest> landed = service.requestsTo(QStringLiteral("/api/v1/landing"));
    // The GET ran first and the POST second, so last() below is the POST.
    ASSERT_EQ(landed.size(), 2);
    for (const RecordedRequest &request : landed) {
        EXPECT_EQ(request.header("Authorization"), QByteArray("secret-token"));
        EXPECT_EQ(request.header("x-app"), QByteArray("vellora"));
    }
    EXPECT_EQ(landed.last().body, QByteArray(R"({"name":"value"})")) << "a 307 sends the body again";
    EXPECT_TRUE(host.toasts.isEmpty());
}

TEST_F(NetRedirectTest, ThePlainConnectionHoldsEveryHopToItsAddressRule)
{
    elsewhere.serveFile(QStringLiteral("/files/list.json"), "[1,2]");
    const QString moved = QStringLiteral("/files/moved");
    // The slot is local to each call, so one fetch can never be answered by the result of the one
    // before.
    const auto fetch = [&] {
        std::optional<std::optional<QString>> body;
        netClient().getSimple(QUrl(service.baseUrl() + moved), nullptr, [&](std::optional<QString> text) { body = text; });
        EXPECT_TRUE(waitFor(body));
        return body.value_or(std::nullopt);
    };

    // To another address on this machine: allowed, and still without a header of ours.
    service.replyOnce(QStringLiteral("GET"), moved, FakeReply::redirect(302, elsewhere.baseUrl() + QStringLiteral("/files/list.json")));
    EXPECT_EQ(fetch(), QStringLiteral("[1,2]"));
    ASSERT_EQ(elsewhere.requests().size(), 1);
    EXPECT_FALSE(elsewhere.requests().first().header("Authorization").has_value());

    // Plain http to another machine is refused at the hop, before any connection.
    DebugCapture capture;
    service.replyOnce(QStringLiteral("GET"), moved, FakeReply::redirect(302, QStringLiteral("http://192.0.2.7:9/files/list.json")));
    EXPECT_EQ(fetch(), std::nullopt);
    std::optional<std::optional<QString>> saved;
    // The redirect is scripted again because replyOnce served the one before to the fetch above.
    service.replyOnce(QStringLiteral("GET"), moved, FakeReply::redirect(302, QStringLiteral("http://192.0.2.7:9/files/list.json")));
    netClient().downloadSimple(QUrl(service.baseUrl() + moved), home() + QStringLiteral("/list.json"), nullptr,
                               [&](std::optional<QString> path) { saved = path; });
    ASSERT_TRUE(waitFor(saved));
    EXPECT_EQ(*saved, std::nullopt);
    EXPECT_FALSE(QFile::exists(home() + QStringLiteral("/list.json")));
    // One line is expected from getSimple and one from the download. The searched text has the
    // host directly followed by the word refused, so neither port nor path may stand between them.
    EXPECT_EQ(capture.lines().filter(QStringLiteral("redirect to http://192.0.2.7 refused")).size(), 2)
        << capture.lines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(NetRedirectTest, AnUploadFormNeverFollowsARedirectToAnAddressWithCredentials)
{
    scriptServiceEndpoints(service);
    QUrl target(elsewhere.baseUrl() + QLatin1String(fakeStoragePath));
    // toString keeps the user info, so the redirect really carries the name and password.
    target.setUserInfo(QStringLiteral("user:secret"));
    service.replyOnce(QStringLiteral("POST"), QLatin1String(fakeStoragePath), FakeReply::redirect(307, target.toString()));
    std::optional<QString> address;
    // The explicit length takes the four bytes and leaves out the terminating null.
    RequestUploadClient::uploadFileData(QByteArray("\x89PNG", 4), QStringLiteral("cover.png"), nullptr,
                                        [&address](const QString &stored) { address = stored; });
    // The callback runs on failure too and then passes an empty text: a filled slot means
    // finished, an empty text in it means failed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return address.has_value(); }, 10000));
    EXPECT_EQ(*address, QString()) << "the upload failed";
    EXPECT_TRUE(elsewhere.requests().isEmpty());
    // Exactly one request shows that the form was not sent to the service again after the refused
    // redirect.
    EXPECT_EQ(service.requestsTo(QLatin1String(fakeStoragePath)).size(), 1);
}
