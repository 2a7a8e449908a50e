// The endpoint table against the fake service: methods, paths, query pairs and body keys in the
// order the service expects, repeated keys and the fields sent only sometimes.
#include "NetServiceFixture.h"

#include "FakeEndpoints.h"
#include "ServiceApi.h"

namespace {

using Pairs = QList<QPair<QString, QString>>;

// One row of the table: a request as ServiceApi builds it, and what the fake service must have
// recorded once it was sent. A GET row fills query, a POST row fills body, and the other side is
// expected to be empty.
struct EndpointCase
{
    // Shown with each failed check through SCOPED_TRACE, so it should tell apart rows that share a
    // path, such as "reset in sign-in" and "password change".
    const char *name;
    ServiceRequest request;
    QString method;
    QString path;
    // A list and not a map, because order and repeats count: the quiet version check expects
    // "modes" twice, first TIP and then FORCE.
    Pairs query;       // GET
    // Compared byte for byte, so key order, escaping and number format all matter. Null means that
    // the request must arrive with no body.
    const char *body;  // POST: the exact JSON text
};

QPair<QString, QString> pair(const char *key, const char *value)
{
    return {QString::fromUtf8(key), QString::fromUtf8(value)};
}

QString text(const char *value)
{
    return QString::fromUtf8(value);
}

// Builds the table anew on each call; both table tests read it. Functions with optional arguments
// have a row for each form, since leaving out a field is part of what is checked.
std::vector<EndpointCase> endpointCases()
{
    // Filled by position, so reordering the members of ProfileFields would send values under other
    // keys. The expected body shows the pairing: the fourth value, "7", leaves as "industry_id"
    // and the seventh, "hi", as "signature".
    ProfileFields profile{text("a.png"), text("en_US"), text("Ann"), text("7"), text("Retail"), text("FEMALE"), text("hi"),
                          text("2000-01-02"), text("CN"), text("11"), text("1101"), text("Beijing")};
    // These flat fields leave as a nested body: the two addresses go under "edition", while shape,
    // size, columns and colour go under "metadata". The body also expects "visibility" as PRIVATE,
    // which no line here sets.
    TemplateModifyFields modify;
    modify.id = text("");
    modify.title = text("Shelf");
    modify.coverUrl = text("https://cdn/c.png");
    modify.linkUrl = text("https://cdn/j.json");
    modify.tags = {text("a"), text("b")};
    modify.classifications = {text("9")};
    // Leaves as the text "CIRCLE" under "shape", not as a boolean.
    modify.circle = true;
    // A whole number on purpose: the body must say 50.0, while the column count below must stay a
    // plain 2. A change in how the numbers are typed or written shows up here.
    modify.width = 50;
    modify.height = 30.5;
    modify.columnCount = 2;
    modify.columnGap = 1.5;
    modify.backgroundColor = text("#ffffffff");
    // Passed where an optional text is not given. The rows using it expect the key to be absent,
    // not empty: no "xid" in the sign-in, no "kw" or "classifications" in the lists, no
    // "additional" in the feedback.
    const QString none;
    // The boolean arguments differ in sense between functions: true gives EMAIL in codeLogin and
    // changePassword but PHONE in sendVerifyCode, and false gives PHONE in thirdLogin and
    // resetPasswordLogin. In the feedback rows, device_info and additional are JSON texts carried
    // inside a JSON string, hence the escaped quotes. A chat reply given nullopt as its text drops
    // "content", while an empty picture list is still sent as [].
    return {
        {"password sign-in", ServiceApi::login(text("u"), text("p"), none), text("POST"), text("/api/v1/auth/login"), {},
         R"({"username":"u","password":"p"})"},
        {"password sign-in with guest", ServiceApi::login(text("u"), text("p"), text("g1")), text("POST"), text("/api/v1/auth/login"), {},
         R"({"username":"u","password":"p","xid":"g1"})"},
        {"code sign-in", ServiceApi::codeLogin(true, text("a@b.cn"), text("1234"), text("+86"), none), text("POST"),
         text("/api/v1/auth/code-login"), {},
         R"({"category":"EMAIL","username":"a@b.cn","type":"LOGIN_VERIFY_CODE","code":"1234","region":"+86"})"},
        {"binding", ServiceApi::thirdLogin(false, text("138"), text("+86"), text("12"), text("g")), text("POST"),
         text("/api/v1/auth/third-login"), {},
         R"({"uuid":"","category":"PHONE","username":"138","region":"+86","type":"","code":"12","nickname":"","name":"","avatar":"","xid":"g"})"},
        {"reset in sign-in", ServiceApi::resetPasswordLogin(text("p1"), text("u"), text("c"), text("+1"), false), text("POST"),
         text("/api/v1/auth/reset-password"), {}, R"({"password":"p1","username":"u","code":"c","region":"+1","category":"PHONE"})"},
        {"password change", ServiceApi::changePassword(text("p1"), text("u"), text("c"), true), text("POST"),
         text("/api/v1/auth/reset-password"), {}, R"({"password":"p1","username":"u","code":"c","category":"EMAIL"})"},
        {"send code", ServiceApi::sendVerifyCode(true, text("138"), text("+86"), text("RESET_PASSWD_VERIFY_CODE")), text("POST"),
         text("/api/v1/verify-code/send-verify-code"), {},
         R"({"category":"PHONE","username":"138","region":"+86","type":"RESET_PASSWD_VERIFY_CODE"})"},
        {"first password", ServiceApi::setPassword(text("abc123")), text("POST"), text("/api/v1/user/set-password"), {},
         R"({"password":"abc123"})"},
        {"user", ServiceApi::userInspect(), text("GET"), text("/api/v1/user/inspect"), {pair("access", "1")}, nullptr},
        {"user settings", ServiceApi::userSetting(), text("GET"), text("/api/v1/user/query-user-setting"), {}, nullptr},
        {"profile", ServiceApi::profileModify(profile), text("POST"), text("/api/v1/profile/modify"), {},
         R"({"avatar":"a.png","locale":"en_US","nickname":"Ann","industry_id":"7","industry_name":"Retail","gender":"FEMALE",)"
         R"("signature":"hi","birthday":"2000-01-02","country_code":"CN","province_code":"11","city_code":"1101","full_area_name":"Beijing"})"},
        {"presigned", ServiceApi::ossPresigned(text("cover.png")), text("POST"), text("/api/v1/oss/presigned"), {},
         R"({"filename":"cover.png"})"},
        {"own templates without search", ServiceApi::templateMyself(1, none), text("GET"), text("/api/v1/template/myself"),
         {pair("pn", "1"), pair("ps", "8"), pair("orderdirection", "DESC")}, nullptr},
        {"own templates with search", ServiceApi::templateMyself(2, text("box")), text("GET"), text("/api/v1/template/myself"),
         {pair("pn", "2"), pair("ps", "8"), pair("kw", "box"), pair("orderdirection", "DESC")}, nullptr},
        {"library without scene", ServiceApi::templateQuery(1, none, none), text("GET"), text("/api/v1/template/query"),
         {pair("pn", "1"), pair("ps", "8")}, nullptr},
        {"library by scene", ServiceApi::templateQuery(3, text("42"), text("tea")), text("GET"), text("/api/v1/template/query"),
         {pair("pn", "3"), pair("ps", "8"), pair("classifications", "42"), pair("kw", "tea")}, nullptr},
        {"copy of a public template", ServiceApi::templateCopyPublic(text("p9")), text("POST"), text("/api/v1/template/copy"), {},
         R"({"id":"p9"})"},
        {"titled copy", ServiceApi::templateCopy(text("c1"), text("Shelf-Copy")), text("POST"), text("/api/v1/template/copy"), {},
         R"({"id":"c1","title":"Shelf-Copy"})"},
        {"modify", ServiceApi::templateModify(modify), text("POST"), text("/api/v1/template/modify"), {},
         R"({"id":"","title":"Shelf","edition":{"cover":"https://cdn/c.png","link":"https://cdn/j.json"},"tags":["a","b"],)"
         R"("classifications":["9"],"metadata":{"shape":"CIRCLE","width":50.0,"height":30.5,"background":"","column_count":2,)"
         R"("column_gap":1.5,"background_color":"#ffffffff"},"visibility":"PRIVATE"})"},
        {"rename", ServiceApi::templateRename(text("c1"), text("New")), text("POST"), text("/api/v1/template/update-describe"),
         {}, R"({"id":"c1","title":"New"})"},
        {"remove", ServiceApi::templateRemove(text("c1")), text("POST"), text("/api/v1/template/remove"), {}, R"({"id":"c1"})"},
        {"classifications", ServiceApi::classificationStructures(), text("GET"), text("/api/v1/classification/structures"), {}, nullptr},
        {"shapes", ServiceApi::specificationShapes(), text("GET"), text("/api/v1/specification/shapes"), {}, nullptr},
        {"symbols", ServiceApi::iconGather(text("SYMBOL")), text("GET"), text("/api/v1/icon/gather"), {pair("type", "SYMBOL")}, nullptr},
        {"fonts", ServiceApi::fontGroups(), text("GET"), text("/api/v1/font/group"), {}, nullptr},
        {"printer models", ServiceApi::deviceStructure(), text("GET"), text("/api/v1/device/structure"), {}, nullptr},
        {"regions", ServiceApi::areaCountries(), text("GET"), text("/api/v1/areas/countries"), {}, nullptr},
        {"areas", ServiceApi::areaList(), text("GET"), text("/api/v1/areas/list"), {}, nullptr},
        {"dictionary", ServiceApi::dictionaryPicker(text("urlconfig")), text("GET"), text("/api/v1/dictionary/picker"),
         {pair("code", "urlconfig")}, nullptr},
        {"tutorial", ServiceApi::tutorial(text("MINE")), text("GET"), text("/api/v1/tutorial/inspect"), {pair("position", "MINE")}, nullptr},
        {"quiet version check", ServiceApi::versionLatest(true), text("GET"), text("/api/v1/version/latest"),
         {pair("platform", "WINDOWS"), pair("platformtype", "X64"), pair("modes", "TIP"), pair("modes", "FORCE")}, nullptr},
        {"asked version check", ServiceApi::versionLatest(false), text("GET"), text("/api/v1/version/latest"),
         {pair("platform", "WINDOWS"), pair("platformtype", "X64")}, nullptr},
        {"banners", ServiceApi::banners(), text("GET"), text("/api/v1/banner/show"), {pair("position", "HOME")}, nullptr},
        {"help", ServiceApi::helpIssues(), text("GET"), text("/api/v1/issue/list"), {}, nullptr},
        {"feedback page", ServiceApi::feedbackPage(1), text("GET"), text("/api/v1/feedback/feedback-chat-page"),
         {pair("pn", "1"), pair("ps", "8")}, nullptr},
        {"feedback with printer", ServiceApi::feedbackSubmit(text("BUG"), text("1.0.3"), text(R"({"name":"pc"})"), text("c"), text("m"),
                                                             {text("https://cdn/1")}, text("P1")),
         text("POST"), text("/api/v1/feedback/submit"), {},
         R"({"type":"BUG","app_version":"1.0.3","device_info":"{\"name\":\"pc\"}","content":"c","contact":"m",)"
         R"("artifacts":[{"link":"https://cdn/1"}],"additional":"{\"version\":1,\"payload\":\"P1\"}"})"},
        {"feedback without printer", ServiceApi::feedbackSubmit(text("OTHER"), text("1"), text("{}"), text("c"), text(""), {}, none),
         text("POST"), text("/api/v1/feedback/submit"), {},
         R"({"type":"OTHER","app_version":"1","device_info":"{}","content":"c","contact":"","artifacts":[]})"},
        {"reply", ServiceApi::chatReply(text("m1"), text("ok"), {}), text("POST"), text("/api/v1/chat/modify"), {},
         R"({"belong":"FEEDBACK","target":"m1","content":"ok","artifacts":[]})"},
        {"picture reply", ServiceApi::chatReply(text("m1"), std::nullopt, {text("https://cdn/2")}), text("POST"), text("/api/v1/chat/modify"),
         {}, R"({"belong":"FEEDBACK","target":"m1","artifacts":[{"link":"https://cdn/2"}]})"},
        {"feedback removal", ServiceApi::feedbackRemove(text("f1")), text("POST"), text("/api/v1/feedback/remove"), {}, R"({"id":"f1"})"},
    };
}

} // namespace

// Sends each row through the real client and compares what the fake recorded, so the client's own
// encoding of queries and bodies is tested along with ServiceApi.
TEST_F(NetServiceTest, EndpointTableOnTheWire)
{
    // Must come before the loop: each row expects an envelope with err 0, so its path needs a
    // scripted answer.
    scriptServiceEndpoints(service);
    const std::vector<EndpointCase> cases = endpointCases();
    for (const EndpointCase &row : cases) {
        SCOPED_TRACE(row.name);
        // Drops the previous row's request, so that the count of one and first() below refer to
        // this row alone.
        service.clearRequests();
        // The outer optional tells whether the callback has run, the inner one whether it was
        // given an envelope. A plain optional could not tell "still waiting" from "failed".
        std::optional<std::optional<NetResponse>> reply;
        netClient().sendEnvelope(row.request, nullptr, [&reply](std::optional<NetResponse> envelope) { reply = envelope; });
        ASSERT_TRUE(waitFor(reply));
        // Has to stop the test, because the next line reads through the inner optional.
        ASSERT_TRUE(reply->has_value()) << "the fake answers every endpoint of the table";
        EXPECT_EQ((*reply)->err, 0);
        // Exactly one, so a request sent twice fails too; it also guards first() against an empty
        // list.
        ASSERT_EQ(service.requests().size(), 1);
        const RecordedRequest &sent = service.requests().first();
        EXPECT_EQ(sent.method, row.method);
        EXPECT_EQ(sent.path, row.path);
        EXPECT_EQ(sent.query, row.query);
        EXPECT_EQ(sent.body, row.body ? QByteArray(row.body) : QByteArray());
    }
    // Checked once after the loop: none of the successful requests may have shown a message.
    EXPECT_TRUE(host.toasts.isEmpty());
}

// Looks from the other side: an endpoint added to the fake without a row in the table fails here.
// Method and path form the key, such as "GET /api/v1/font/group", so several rows for one path do
// no harm.
TEST_F(NetServiceTest, EveryFakeEndpointIsInTheTable)
{
    QStringList sent;
    for (const EndpointCase &row : endpointCases())
        sent.append(row.method + QLatin1Char(' ') + row.path);
    // EXPECT rather than ASSERT, so one run names all the endpoints that lack a row.
    for (const FakeEndpoint &entry : fakeServiceEndpoints())
        EXPECT_TRUE(sent.contains(entry.method + QLatin1Char(' ') + entry.path)) << entry.path.toStdString();
}

TEST_F(NetServiceTest, SilentEndpointsShowNoToast)
{
    // Makes the requests below fail with status 500, as this test scripts no endpoint of its own.
    service.setFallback(FakeReply::json(500, Json::object()));
    // The version check is silent in its quiet form, which is the one used here; the form the user
    // asks for is not covered by this test.
    for (const ServiceRequest &request : {ServiceApi::fontGroups(), ServiceApi::versionLatest(true), ServiceApi::templateCopyPublic(text("x"))}) {
        std::optional<std::optional<Json>> reply;
        // The parser hands the data through unchanged, so an empty result can only come from the
        // failed request.
        netClient().send<Json>(request, [](const Json &data) { return data; }, nullptr, [&reply](std::optional<Json> data) { reply = data; });
        ASSERT_TRUE(waitFor(reply));
        // Silent means without a toast, not without an answer: the caller still gets its callback,
        // with an empty optional.
        EXPECT_FALSE(reply->has_value());
    }
    EXPECT_TRUE(host.toasts.isEmpty());

    // The counter-check: the same failure on an endpoint that is not silent. Without it, the empty
    // toast list above would also pass if the client never showed any.
    std::optional<std::optional<Json>> reply;
    netClient().send<Json>(ServiceApi::tutorial(text("MINE")), [](const Json &data) { return data; }, nullptr,
                           [&reply](std::optional<Json> data) { reply = data; });
    ASSERT_TRUE(waitFor(reply));
    // One toast in total, so it belongs to this request: the list was still empty just before.
    EXPECT_EQ(host.toasts.size(), 1) << "the tutorial request shows its failure";
}
