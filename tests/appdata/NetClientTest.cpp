// The service connection against the fake service: headers, query values, envelope, records that
// are no object, errors, the end of an expired sign-in and the toast throttle.
#include "NetServiceFixture.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "AppUtil.h"
#include "DebugCapture.h"
#include "DeepJson.h"
#include "DeviceInfo.h"
#include "EventBus.h"
#include "FakeEndpoints.h"
#include "LocaleUtil.h"
#include "NetInterceptor.h"
#include "ServiceApi.h"
#include "SessionToken.h"
#include "SignInEnd.h"
#include "TemplateListBeans.h"
#include "TimeUtil.h"
#include "WaitFor.h"

#include <stdexcept>

// Sends real requests from the network client to a fake service and checks both ends: what the
// service received and what the caller, the toasts and the sign-in state show afterwards. Set-up
// starts the service and then points the client at its address, so the service has to be listening
// first. Replies are scripted per method and path before a call, and the tests wait for the
// callback because answers arrive asynchronously. Sign-in, locale, clock and toast throttle are
// shared state, so tests set or reset them before the calls that depend on them.
void NetServiceTest::SetUp()
{
    AppDataTest::SetUp();
    ASSERT_TRUE(service.listen());
    ASSERT_TRUE(changeServiceHost(service.baseUrl()));
}

// Turns the asynchronous get into a direct result by waiting until the callback has filled the
// outer optional. A nullopt can mean a failed call or a null payload, so callers that need the
// difference look at the toasts as well.
std::optional<qint64> NetServiceTest::getValue(const QString &path, bool showErrorToast)
{
    std::optional<std::optional<qint64>> result;
    netClient().get<qint64>(
        path,
        [](const Json &data) {
            // An exception from the mapper fails the call instead of reaching the caller, which
            // the "mapper fails" row relies on. A record without "v" fails the same way, since
            // at() throws too.
            if (!data.is_object())
                throw std::runtime_error("not a record");
            return data.at("v").get<qint64>();
        },
        nullptr, [&result](std::optional<qint64> value) { result = value; }, Json::object(), showErrorToast);
    EXPECT_TRUE(waitFor(result)) << path.toStdString();
    return result.value_or(std::nullopt);
}

TEST_F(NetServiceTest, ServiceHeadersInOrder)
{
    // One scripted reply serves both calls of this test.
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/user/inspect"), FakeReply::envelope(Json{{"v", 1}}));
    SessionToken::setToken(QStringLiteral("token-abc"));
    // Taken before the call, this is the lower bound for the time header; the upper bound leaves
    // five seconds for a slow machine.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    EXPECT_EQ(getValue(QStringLiteral("/api/v1/user/inspect")), 1);

    ASSERT_EQ(service.requests().size(), 1);
    const RecordedRequest &first = service.requests().first();
    // The network library adds headers of its own, so only the application's are picked out before
    // the order is compared.
    QList<QByteArray> ours;
    for (const QByteArray &name : first.headerNames()) {
        if (name == "content-type" || name.startsWith("x-") || name == "authorization")
            ours.append(name);
    }
    EXPECT_EQ(ours, (QList<QByteArray>{"content-type", "x-app", "x-locale", "x-locale-fallback", "x-time", "x-platform", "authorization"}))
        << "no version or device header on the first run";
    EXPECT_EQ(first.header("content-type"), QByteArray("application/json"));
    EXPECT_EQ(first.header("x-app"), QByteArray("vellora"));
    EXPECT_EQ(first.header("x-locale"), QByteArray("en_US"));
    EXPECT_EQ(first.header("x-locale-fallback"), QByteArray("en_US"));
    EXPECT_EQ(first.header("x-platform"), QByteArray("DESKTOP"));
    EXPECT_EQ(first.header("Authorization"), QByteArray("token-abc"));
    // A missing header becomes 0 here and then fails the lower bound.
    const qint64 sent = first.header("x-time").value_or("0").toLongLong();
    EXPECT_GE(sent, before);
    EXPECT_LT(sent - before, 5000);

    // After the first run: the version and the device description follow the platform header.
    CacheUtil::setFirst();
    LocaleUtil::updateLocal(QLocale(QStringLiteral("zh_TW")));
    NetInterceptor::setStartInfo(QStringLiteral("2.1.0"), DeviceInfo::phoneInfo(QStringLiteral("desk"), QString(), QString()));
    SessionToken::signOut();
    EXPECT_EQ(getValue(QStringLiteral("/api/v1/user/inspect")), 1);
    const RecordedRequest &second = service.requests().last();
    EXPECT_EQ(second.header("x-locale"), QByteArray("zh_TW"));
    EXPECT_EQ(second.header("x-app-version"), QByteArray("2.1.0"));
    // Empty fields are left out of the device description, so just the name remains, and the JSON
    // text travels as Base64.
    EXPECT_EQ(second.header("x-device-info"), QByteArray(R"({"name":"desk"})").toBase64());
    EXPECT_FALSE(second.header("Authorization").has_value()) << "signed out: no Authorization";
    const QList<QByteArray> names = second.headerNames();
    EXPECT_LT(names.indexOf("x-platform"), names.indexOf("x-app-version"));
    EXPECT_LT(names.indexOf("x-app-version"), names.indexOf("x-device-info"));

    // With no field filled the description is the empty object, and "{}" in Base64 is "e30=". An
    // empty text stays empty rather than being encoded.
    EXPECT_EQ(NetInterceptor::convertData(jsontext::encodeToString(DeviceInfo::phoneInfo({}, {}, {}))), QStringLiteral("e30="));
    EXPECT_EQ(NetInterceptor::convertData(QString()), QString());
    // The start info is set through a static call and not through the fixture, so it is emptied
    // again before other tests run.
    NetInterceptor::setStartInfo(QString(), DeviceInfo::phoneInfo({}, {}, {}));
}

TEST_F(NetServiceTest, QueryPairsAndBodyKeepTheirOrder)
{
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/version/latest"), FakeReply::envelope(Json{{"v", 2}}));
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/template/modify"), FakeReply::envelope(Json{{"id", "c1"}}));
    std::optional<std::optional<qint64>> got;
    netClient().get<qint64>(
        QStringLiteral("/api/v1/version/latest"), [](const Json &data) { return data.at("v").get<qint64>(); }, nullptr,
        [&](std::optional<qint64> value) { got = value; },
        Json{{"platform", "WINDOWS"}, {"modes", Json::array({"TIP", "FORCE"})}, {"pn", 1}, {"kw", nullptr}});
    ASSERT_TRUE(waitFor(got));
    EXPECT_EQ(*got, 2);
    // An array repeats its name once per element, a number is sent as text and the null "kw" is
    // left out. The pairs keep the order in which they were written, which is not alphabetical.
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("platform"), QStringLiteral("WINDOWS")},
        {QStringLiteral("modes"), QStringLiteral("TIP")},
        {QStringLiteral("modes"), QStringLiteral("FORCE")},
        {QStringLiteral("pn"), QStringLiteral("1")},
    };
    EXPECT_EQ(service.requests().last().query, expected);

    std::optional<std::optional<Json>> posted;
    // The expected bytes pin several rules at once: members keep their order, "width" before
    // "column_count", the real 40.0 keeps its decimal, the integer 2 gets none, and "&" is not
    // escaped.
    const Json body = {{"id", "c1"}, {"title", "Shelf & Co"}, {"metadata", {{"width", 40.0}, {"column_count", 2}}}};
    netClient().post(QStringLiteral("/api/v1/template/modify"), body, nullptr, [&](std::optional<Json> payload) { posted = payload; });
    ASSERT_TRUE(waitFor(posted));
    // A failed call yields a null JSON value here, so the comparison fails cleanly instead of
    // reading an empty optional.
    EXPECT_EQ(posted->value_or(Json())["id"], "c1");
    EXPECT_EQ(service.requests().last().method, QStringLiteral("POST"));
    EXPECT_EQ(service.requests().last().body, QByteArray(R"({"id":"c1","title":"Shelf & Co","metadata":{"width":40.0,"column_count":2}})"));
}

// A call succeeds when "err" reads as zero, be it the number 0, the text "0" or the real 0.0. The
// service's own message is shown for err 1 alone, even with an HTTP error such as 503; other
// failures show the general text. The content type matters as well, since a valid envelope sent as
// plain text is refused. Replies nested many thousands of levels deep must end as ordinary errors.
TEST_F(NetServiceTest, EnvelopeAndErrorTable)
{
    const QString generic = host.translate(QStringLiteral("dialog_net_error"));
    const struct
    {
        const char *name;
        FakeReply reply;
        // Empty both for a failed call and for a successful one with a null payload; the toast
        // column tells the two apart.
        std::optional<qint64> result;
        QString toast; // empty: none
    } rows[] = {
        {"success", FakeReply::envelope(Json{{"v", 7}}), 7, {}},
        {"null payload", FakeReply::envelope(nullptr), std::nullopt, {}},
        {"no err", FakeReply::json(200, Json{{"msg", "m"}, {"data", {{"v", 1}}}}), std::nullopt, generic},
        {"err 1 with message", FakeReply::envelope(nullptr, 1, QStringLiteral("Title taken")), std::nullopt, QStringLiteral("Title taken")},
        {"err 1 KICK_OUT with 200 keeps sign-in", FakeReply::envelope(nullptr, 1, QStringLiteral("expired"), QStringLiteral("KICK_OUT")),
         std::nullopt, QStringLiteral("expired")},
        {"err 5", FakeReply::envelope(nullptr, 5, QStringLiteral("five")), std::nullopt, generic},
        {"err as text 0", FakeReply::json(200, Json{{"err", "0"}, {"data", {{"v", 3}}}}), 3, {}},
        {"err as real 0.0", FakeReply::json(200, Json{{"err", 0.0}, {"data", {{"v", 4}}}}), 4, {}},
        {"err as other text", FakeReply::json(200, Json{{"err", "abc"}, {"data", {{"v", 5}}}}), std::nullopt, generic},
        {"array body", FakeReply::json(200, Json::array({1})), std::nullopt, generic},
        {"not json", FakeReply::text(200, "<html>hello</html>", "text/html"), std::nullopt, generic},
        {"envelope sent as text", FakeReply::text(200, R"({"err":0,"data":{"v":1}})"), std::nullopt, generic},
        {"teapot", FakeReply::text(418, "short and stout"), std::nullopt, generic},
        {"server error", FakeReply::text(500, "boom"), std::nullopt, generic},
        {"http error with err 1", FakeReply::json(503, Json{{"err", 1}, {"msg", "Maintenance"}}), std::nullopt, QStringLiteral("Maintenance")},
        {"mapper fails", FakeReply::envelope(Json::array({1, 2})), std::nullopt, generic},
        {"nested too deeply", FakeReply::text(200, QByteArray::fromStdString(deeplyNestedJson(100'000)), "application/json"),
         std::nullopt, generic},
        {"envelope nested too deeply", FakeReply::text(200, QByteArray::fromStdString(R"({"err":0,"data":{"v":1,"x":)" + deeplyNestedJson(20'000) + "}}"), "application/json"),
         std::nullopt, generic},
        {"http error nested too deeply", FakeReply::text(503, QByteArray::fromStdString(deeplyNestedJson(20'000)), "application/json"),
         std::nullopt, generic},
        // Read up to the NUL, the sign-in would end; what follows it is no part of the reply either.
        {"kick-out before a NUL byte",
         FakeReply::text(200, QByteArray::fromStdString(std::string(R"({"err":1,"msg":"expired","code":"KICK_OUT"})") + '\0' + R"({"err":0,"data":{"v":1}})"),
                         "application/json"),
         std::nullopt, generic},
    };
    // Signed in for the whole table, to show that no row ends the sign-in, not even KICK_OUT when
    // it arrives with status 200.
    SessionToken::setToken(QStringLiteral("still-signed-in"));
    for (const auto &row : rows) {
        // Scripting the same path again replaces the reply of the previous row.
        service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/row"), row.reply);
        host.toasts.clear();
        // Without the reset, the throttle would swallow the toasts of rows that follow each other
        // within three seconds.
        netClient().resetErrorThrottle();
        EXPECT_EQ(getValue(QStringLiteral("/api/v1/row")), row.result) << row.name;
        EXPECT_EQ(host.toasts, row.toast.isEmpty() ? QStringList() : QStringList{row.toast}) << row.name;
    }
    EXPECT_EQ(SessionToken::getToken(), QStringLiteral("still-signed-in"));
    EXPECT_EQ(host.loginDialogs, 0);
}

// Envelope calls leave the verdict to the caller: err 5 arrives with its message and no toast is
// shown. When no envelope was received, as with the plain 404, the caller gets nullopt.
TEST_F(NetServiceTest, EnvelopeCallsGetTheEnvelopeWhateverItsErr)
{
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/user/set-password"), FakeReply::envelope(nullptr, 5, QStringLiteral("weak")));
    std::optional<std::optional<NetResponse>> got;
    netClient().postEnvelope(QStringLiteral("/api/v1/user/set-password"), Json{{"password", "pw"}}, nullptr,
                             [&](std::optional<NetResponse> envelope) { got = envelope; });
    // The outer optional shows that the callback ran, the inner one that an envelope came back, so
    // both are checked before it is read.
    ASSERT_TRUE(waitFor(got));
    ASSERT_TRUE(got->has_value());
    EXPECT_EQ((*got)->err, 5);
    EXPECT_EQ((*got)->msg, QStringLiteral("weak"));
    EXPECT_TRUE(host.toasts.isEmpty());

    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/gone"), FakeReply::text(404, "missing"));
    // Emptied so that the next wait is for the second answer and does not end at once on the
    // first.
    got.reset();
    netClient().getEnvelope(QStringLiteral("/api/v1/gone"), Json::object(), nullptr, [&](std::optional<NetResponse> envelope) { got = envelope; });
    ASSERT_TRUE(waitFor(got));
    EXPECT_FALSE(got->has_value());
    EXPECT_EQ(host.toasts.size(), 1) << "connection failures are shown as for any call";
}

TEST_F(NetServiceTest, KickOutEndsTheSignIn)
{
    int resets = 0;
    int userChanges = 0;
    QObject listener;
    setSignInUserReset([&resets] { ++resets; });
    eventBus().on<UserChangeEvent>(&listener, [&](const UserChangeEvent &) { ++userChanges; });
    // The same code counts here because it comes with status 401; the table above shows it ignored
    // with status 200.
    const FakeReply kickOut = FakeReply::json(401, Json{{"err", 1}, {"msg", "expired"}, {"code", "KICK_OUT"}});
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/user/inspect"), kickOut);

    // A silent call never ends a sign-in.
    SessionToken::setToken(QStringLiteral("old-token"));
    // Passing false for the error toast makes the call silent. The token must survive although the
    // service reports the kick-out.
    EXPECT_EQ(getValue(QStringLiteral("/api/v1/user/inspect"), false), std::nullopt);
    EXPECT_EQ(SessionToken::getToken(), QStringLiteral("old-token"));

    EXPECT_EQ(getValue(QStringLiteral("/api/v1/user/inspect")), std::nullopt);
    // An ordinary call with the same reply ends the sign-in completely: the token and its stored
    // copy are gone, the user is reset once, and the login dialog opens in place of a toast.
    EXPECT_EQ(SessionToken::getToken(), QString());
    EXPECT_FALSE(vault->stored().has_value());
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(host.loginDialogs, 1);
    EXPECT_TRUE(host.toasts.isEmpty());
    // The event may be delivered after the call has answered, so the counter is waited for rather
    // than compared at once.
    EXPECT_TRUE(::waitFor([&] { return userChanges == 1; }));

    // NO_LOGIN while nobody is signed in: only the message.
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/user/inspect"),
                  FakeReply::json(401, Json{{"err", 1}, {"msg", "please sign in"}, {"code", "NO_LOGIN"}}));
    netClient().resetErrorThrottle();
    EXPECT_EQ(getValue(QStringLiteral("/api/v1/user/inspect")), std::nullopt);
    EXPECT_EQ(host.toasts, QStringList{QStringLiteral("please sign in")});
    // Still the one dialog from before: without a token there is no sign-in to end, so no second
    // dialog opens.
    EXPECT_EQ(host.loginDialogs, 1);
}

TEST_F(NetServiceTest, AtMostOneErrorToastEveryThreeSeconds)
{
    // The clock reads this variable by reference, so changing it moves the time without any real
    // waiting.
    QDateTime now(QDate(2026, 1, 15), QTime(12, 0));
    TimeUtil::setClock([&now] { return now; });
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/broken"), FakeReply::text(500, "boom"));

    getValue(QStringLiteral("/api/v1/broken"));
    now = now.addSecs(1);
    getValue(QStringLiteral("/api/v1/broken"));
    EXPECT_EQ(host.toasts.size(), 1) << "the second error is dropped";
    // 1000 + 1999 = 2999 ms after the first toast, one millisecond inside the limit.
    now = now.addMSecs(1999);
    getValue(QStringLiteral("/api/v1/broken"));
    EXPECT_EQ(host.toasts.size(), 1);
    now = now.addSecs(1); // 4 s after the first
    getValue(QStringLiteral("/api/v1/broken"));
    // Now 3999 ms have passed since the first toast. The dropped errors did not restart the wait:
    // counted from the one at 1000 ms, only 2999 ms would have gone by and this toast would be
    // missing.
    EXPECT_EQ(host.toasts.size(), 2);
}

TEST_F(NetServiceTest, TimeoutsAndRefusedConnectionsAreErrors)
{
    // The reply is delayed by 3000 ms, ten times the limit set here, so the receive timeout
    // strikes well before it comes.
    NetOptions quick;
    quick.connectTimeoutMs = 300;
    quick.receiveTimeoutMs = 300;
    netClient().setOptions(quick);
    SessionToken::setToken(QStringLiteral("secret-token-in-flight"));
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/slow"), FakeReply::envelope(Json{{"v", 1}}).delayed(3000));
    // Capturing starts before the call so that its failure line is included.
    DebugCapture log;
    EXPECT_EQ(getValue(QStringLiteral("/api/v1/slow")), std::nullopt);
    EXPECT_EQ(host.toasts.size(), 1);
    const QString lines = log.lines().join(QLatin1Char('\n'));
    // A timeout has no HTTP status, so the log carries -1 in its place, with the client's own
    // Chinese wording for a timeout.
    EXPECT_TRUE(lines.contains(QStringLiteral("GET /api/v1/slow failed: -1"))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("超时"))) << lines.toStdString();
    // The token was sent with this request, yet it must not show up in the log.
    EXPECT_FALSE(lines.contains(QStringLiteral("secret-token-in-flight")));

    // The address outlives the block while the service does not. A port that was just in use and
    // then closed gives an address where the connection fails.
    QString address;
    {
        FakeService closed;
        ASSERT_TRUE(closed.listen());
        address = closed.baseUrl();
    } // nothing listens there any more
    changeServiceHost(address);
    // Without the reset, this second failure would fall within three seconds of the first and its
    // toast would be dropped.
    netClient().resetErrorThrottle();
    EXPECT_EQ(getValue(QStringLiteral("/api/v1/user/inspect")), std::nullopt);
    EXPECT_EQ(host.toasts.size(), 2);
}

TEST_F(NetServiceTest, BaseAddressFollowsHostAndLocale)
{
    // An empty host removes the address set by the fixture, and from then on the locale decides:
    // zh_CN takes the China address, zh_TW the international one.
    ASSERT_TRUE(changeServiceHost(QString()));
    LocaleUtil::updateLocal(QLocale(QStringLiteral("zh_CN")));
    EXPECT_EQ(netClient().baseUrl(), NetOptions().chinaBaseUrl);
    LocaleUtil::updateLocal(QLocale(QStringLiteral("zh_TW")));
    EXPECT_EQ(netClient().baseUrl(), NetOptions().internationalBaseUrl);
    EXPECT_TRUE(netClient().baseUrl().startsWith(u"https://"));
    // A refused host returns false and leaves the address in use unchanged.
    EXPECT_FALSE(changeServiceHost(QStringLiteral("http://service.example")));
    EXPECT_EQ(netClient().baseUrl(), NetOptions().internationalBaseUrl);
    // The closing slash is cut off, so appending a path that starts with one gives no double
    // slash.
    ASSERT_TRUE(changeServiceHost(service.baseUrl() + QLatin1Char('/')));
    EXPECT_EQ(netClient().baseUrl(), service.baseUrl());
}

TEST_F(NetServiceTest, ReconfiguringKeepsOneInterceptorAndOneLogger)
{
    // The language setting runs configNet after each change.
    netClient().configNet();
    netClient().configNet();
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/broken"), FakeReply::text(500, "boom"));
    DebugCapture log;
    EXPECT_EQ(getValue(QStringLiteral("/api/v1/broken")), std::nullopt);
    // A second interceptor would add its headers again and a second logger would write the failure
    // twice, so each count of one stands for one installed object.
    EXPECT_EQ(service.requests().last().headerNames().count("x-app"), 1);
    EXPECT_EQ(service.requests().last().headerNames().count("x-time"), 1);
    EXPECT_EQ(log.lines().filter(QStringLiteral("/api/v1/broken failed")).size(), 1);
}

TEST_F(NetServiceTest, RecordThatIsNoObjectFailsTheCall)
{
    const QString path = QStringLiteral("/api/v1/template/myself");
    // Fetches one page and waits for it. The inner nullopt marks a failed call, which differs from
    // a page whose list is empty.
    auto page = [&] {
        std::optional<std::optional<TemplatePageBean>> answer;
        netClient().send<TemplatePageBean>(ServiceApi::templateMyself(1, QString()), &TemplatePageBean::fromJson, nullptr,
                                           [&answer](std::optional<TemplatePageBean> read) { answer = read; });
        EXPECT_TRUE(waitFor(answer));
        return answer.value_or(std::nullopt);
    };
    const Json template1 = Json{{"id", "t1"}, {"title", "Shelf"}};
    // Values that are valid JSON but no object. The first holds a proper template inside a bare
    // array, and even that is refused, because the page record itself is missing.
    const struct
    {
        const char *name;
        Json data;
    } others[] = {
        {"array", Json::array({template1})}, {"text", "t1"}, {"integer", 7}, {"real", 2.5}, {"boolean", true}, {"empty array", Json::array()},
    };
    const QString generic = host.translate(QStringLiteral("dialog_net_error"));
    for (const auto &row : others) {
        SCOPED_TRACE(row.name);
        service.reply(QStringLiteral("GET"), path, FakeReply::envelope(row.data));
        host.toasts.clear();
        netClient().resetErrorThrottle();
        EXPECT_FALSE(page().has_value()) << "no empty page in place of an answer";
        EXPECT_EQ(host.toasts, QStringList{generic});
    }

    // The same template inside a proper page record is read, so the refusals above come from the
    // outer shape and not from the template.
    service.reply(QStringLiteral("GET"), path, FakeReply::envelope(Json{{"total_row", 1}, {"list", Json::array({template1})}}));
    const std::optional<TemplatePageBean> read = page();
    ASSERT_TRUE(read);
    ASSERT_EQ(read->list.size(), 1);
    EXPECT_EQ(read->list[0].title, QStringLiteral("Shelf"));

    // An object with nothing the record knows is still a record: its defaults.
    service.reply(QStringLiteral("GET"), path, FakeReply::envelope(Json::object()));
    const std::optional<TemplatePageBean> empty = page();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->list.isEmpty());
}

TEST_F(NetServiceTest, QueryValuesReachTheServiceAsTyped)
{
    scriptServiceEndpoints(service);
    // Texts that change when escaping is skipped or done twice: a bare "+" can be read as a space,
    // "%41" as "A", "&" would split the pair and "#" would start the fragment.
    const char *searches[] = {"C++", "%41", "a&b=c", "50% off", "one two", "#1?", "Größe/标签", "+", "~-._"};
    for (const char *typed : searches) {
        const QString search = QString::fromUtf8(typed);
        std::optional<std::optional<NetResponse>> reply;
        // Cleared so that the first recorded request belongs to the current search.
        service.clearRequests();
        netClient().sendEnvelope(ServiceApi::templateQuery(1, QStringLiteral("scene 1+2"), search), nullptr,
                                 [&reply](std::optional<NetResponse> envelope) { reply = envelope; });
        ASSERT_TRUE(waitFor(reply)) << typed;
        ASSERT_EQ(service.requests().size(), 1) << typed;
        QStringList received;
        for (const auto &[name, value] : service.requests().first().query)
            received.append(name + QLatin1Char('=') + value);
        // For "C++" the expected text is pn=1|ps=8|classifications=scene 1+2|kw=C++, so the scene
        // must keep its own space and plus sign too.
        EXPECT_EQ(received.join(QLatin1Char('|')).toStdString(),
                  (QStringLiteral("pn=1|ps=8|classifications=scene 1+2|kw=") + search).toStdString());
    }
}
