// The signed-in account against the fake service: sign-ins and what they store, verification
// codes and their checks, profile changes, loading the user, signing out and the sign-in ended by a
// change of service address.
#include "NetServiceFixture.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "CacheHelper.h"
#include "CacheKeys.h"
#include "EventBus.h"
#include "FakeEndpoints.h"
#include "LocalStorage.h"
#include "LocaleUtil.h"
#include "SessionToken.h"
#include "SignInEnd.h"
#include "UserUtil.h"

namespace {

// The data of a successful sign-in: token, user and access lists. Only the token varies, so tests
// can tell sign-ins apart by it; an empty token makes a reply that the client has to refuse.
Json loginReply(const char *token)
{
    return Json{{"token", token},
                {"user", {{"id", "u1"}, {"name", "ann"}, {"profile", {{"nickname", "Ann"}, {"locale", "en_US"}, {"signature", "hello"}}}}},
                {"access", {{"backend", Json::array({{{"path", "/api/v1/template/publish"}}})}, {"frontend", Json::array()}}}};
}

// Exercises the account through the real client, storage and event bus, with a fake service and a
// fake credential store. The token, the current user and the cached user are three separate
// states, and most tests check which of them an operation changes and which it must leave alone.
class UserUtilTest : public NetServiceTest
{
protected:
    void SetUp() override
    {
        NetServiceTest::SetUp();
        scriptServiceEndpoints(service);
        UserUtil::init();
    }
    void TearDown() override
    {
        // The current user is shared by the whole process, so it is cleared here; otherwise the
        // next test would start with this one's account.
        UserUtil::resetUser();
        NetServiceTest::TearDown();
    }

    // Turns an operation with a callback into a plain result. The optional tells "not answered
    // yet" from false; after ten seconds the test is marked failed and false is returned.
    bool wait(const std::function<void(UserUtil::Done)> &start)
    {
        std::optional<bool> result;
        start([&result](bool ok) { result = ok; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
        return result.value_or(false);
    }

    // Signs in by name and password. The region is passed along although the request does not
    // carry it, which lets a test check that it is stored all the same.
    bool passwordLogin(const QString &region = QStringLiteral("+1"))
    {
        return wait([&](auto done) {
            UserUtil::login(QString(), false, false, QStringLiteral("pw"), region, QStringLiteral("ann"), nullptr, done);
        });
    }

    // No address setting: the client's built-in addresses decide, as in a real installation.
    static NetOptions useBuiltIn(const QString &china, const QString &international)
    {
        // The address setting has to be emptied first, because the built-in addresses count only
        // without one. The options are returned so that a test can set them again when it imitates
        // a new start.
        EXPECT_TRUE(changeServiceHost(QString()));
        NetOptions builtIn;
        builtIn.chinaBaseUrl = china;
        builtIn.internationalBaseUrl = international;
        netClient().setOptions(builtIn);
        return builtIn;
    }

    // One service request to whatever address is in use, waited for.
    void sendAnyRequest()
    {
        // The outer optional says whether the answer came, the inner one whether it held data. A
        // failed request therefore still ends the wait.
        std::optional<std::optional<Json>> answer;
        netClient().post(QStringLiteral("/api/v1/oss/presigned"), Json{{"filename", "a.png"}}, nullptr,
                         [&answer](std::optional<Json> data) { answer = data; });
        ASSERT_TRUE(waitFor(answer));
    }

    // An assertion that fails in here leaves only this helper, not the calling test, though the
    // test is still marked as failed.
    void signIn()
    {
        service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/login"), FakeReply::envelope(loginReply("tok-1")));
        ASSERT_TRUE(passwordLogin());
    }
};

} // namespace

TEST_F(UserUtilTest, PasswordSignInStoresTokenUserAndRegion)
{
    EXPECT_FALSE(UserUtil::isLogin());
    // Scripted on top of the general replies, so that the token, the nickname and the access list
    // checked below have known values.
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/login"), FakeReply::envelope(loginReply("tok-1")));
    EXPECT_TRUE(passwordLogin(QStringLiteral("+44")));

    EXPECT_TRUE(UserUtil::isLogin());
    EXPECT_EQ(SessionToken::getToken(), QStringLiteral("tok-1"));
    EXPECT_EQ(vault->stored(), QStringLiteral("tok-1")) << "the token goes to the credential store";
    EXPECT_EQ(CacheUtil::getPhoneCountryCode(), QStringLiteral("+44")) << "kept though the request did not carry it";
    EXPECT_EQ(currentUser().id, QStringLiteral("u1"));
    ASSERT_EQ(currentUser().access.backend.size(), 1) << "the reply's access lists replace the user's";
    EXPECT_EQ(currentUser().access.backend[0].path, QStringLiteral("/api/v1/template/publish"));
    const std::optional<UserBean> cached = CacheUtil::getUserData();
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->profile.nickname, QStringLiteral("Ann"));
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/v1/auth/login")).first().body, QByteArray(R"({"username":"ann","password":"pw"})"));
}

TEST_F(UserUtilTest, RefusedSignInsStoreNothing)
{
    // The service accepts the password but sends an empty token. That counts as a failed sign-in:
    // neither the region passed along (+1) nor the user is stored, and the region stays at its
    // default of +86.
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/login"), FakeReply::envelope(loginReply("")));
    EXPECT_FALSE(passwordLogin());
    EXPECT_FALSE(UserUtil::isLogin());
    EXPECT_EQ(CacheUtil::getPhoneCountryCode(), QStringLiteral("+86"));
    EXPECT_FALSE(CacheUtil::getUserData());
    EXPECT_TRUE(host.toasts.isEmpty()) << "no message of its own";

    // A guest id left from elsewhere: an existing account is refused and the request carries it.
    ASSERT_TRUE(CacheHelper::setString(CacheKeys::KEY_GUEST_ID, QStringLiteral("guest-7")));
    EXPECT_TRUE(UserUtil::isGuestLogin());
    // A valid token does not help here: with a guest id stored, a reply without the new-user flag
    // is refused. The guest id travels in the request as "xid".
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/login"), FakeReply::envelope(loginReply("tok-2")));
    EXPECT_FALSE(passwordLogin());
    EXPECT_FALSE(UserUtil::isLogin());
    EXPECT_TRUE(service.requests().last().body.contains(R"("xid":"guest-7")"));

    // A new user is let in, and the guest id is cleared.
    Json fresh = loginReply("tok-3");
    // The flag is the difference that matters from the refused reply above; with it the same call
    // succeeds.
    fresh["user"]["profile"]["new_user_flag"] = true;
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/login"), FakeReply::envelope(fresh));
    EXPECT_TRUE(passwordLogin());
    EXPECT_FALSE(UserUtil::isGuestLogin());
}

TEST_F(UserUtilTest, CodeSignInBindingAndResetKeepRegionOnlyForTelephones)
{
    // The first flag selects a sign-in by code and the second an e-mail address. The region +1 is
    // handed over but must not be stored. The token comes from the general scripted reply.
    EXPECT_TRUE(wait([](auto done) {
        UserUtil::login(QStringLiteral("1234"), true, true, QString(), QStringLiteral("+1"), QStringLiteral("a@b.cn"), nullptr, done);
    }));
    EXPECT_EQ(CacheUtil::getPhoneCountryCode(), QStringLiteral("+86")) << "e-mail code sign-in stores no region";
    EXPECT_EQ(SessionToken::getToken(), QStringLiteral("fake-token"));

    // The false flag marks the account as a telephone number, so the region is stored, here and in
    // the password reset below. Each call uses another region, so a value left from an earlier
    // call cannot pass.
    EXPECT_TRUE(wait([](auto done) {
        UserUtil::loginThirdBind(QStringLiteral("12"), false, QStringLiteral("+852"), QStringLiteral("98765432"), nullptr, done);
    }));
    EXPECT_EQ(CacheUtil::getPhoneCountryCode(), QStringLiteral("+852"));

    EXPECT_TRUE(wait([](auto done) {
        UserUtil::loginResetPwd(QStringLiteral("c"), false, QStringLiteral("abc123"), QStringLiteral("+61"), QStringLiteral("0412345678"),
                                nullptr, done);
    }));
    EXPECT_EQ(CacheUtil::getPhoneCountryCode(), QStringLiteral("+61"));
    EXPECT_EQ(service.requests().last().path, QStringLiteral("/api/v1/auth/reset-password"));
}

TEST_F(UserUtilTest, SendCodeChecksBeforeSending)
{
    // The sent column says whether a request may go out; the toast is expected either way. For +86
    // the ten digits of 1380013800 are refused and eleven accepted, while for +1 even 12345
    // passes. The rows with a line break show that the whole text must match, not just one line of
    // it.
    const struct
    {
        LoginType kind;
        const char *region;
        const char *userName;
        bool sent;
        const char *toast;
    } rows[] = {
        {LoginType::phone, "+86", "1380013800", false, "[dialog_login_phone]"},
        {LoginType::phone, "+86", "13800138000", true, "[success_send]"},
        {LoginType::phone, "+1", "12345", true, "[success_send]"},
        {LoginType::email, "+86", "ann@example.cn", true, "[success_send]"},
        {LoginType::email, "+86", "ann.lee@[10.0.0.1]", true, "[success_send]"},
        {LoginType::email, "+86", "\"a b\"@mail.example.com", true, "[success_send]"},
        {LoginType::email, "+86", "ann@localhost", false, "[dialog_login_email]"},
        {LoginType::email, "+86", "ann@example.c", false, "[dialog_login_email]"},
        {LoginType::email, "+86", "ann..lee@example.com", false, "[dialog_login_email]"},
        {LoginType::email, "+86", "Ann@Example.COM", true, "[success_send]"},
        {LoginType::email, "+86", "ann@example.cn\n", false, "[dialog_login_email]"},
        {LoginType::email, "+86", "\nann@example.cn", false, "[dialog_login_email]"},
        {LoginType::email, "+86", "ann@[10.0.0.1]\n", false, "[dialog_login_email]"},
        {LoginType::email, "+86", "\"a b\"@mail.example.com\n", false, "[dialog_login_email]"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.userName);
        // Both records are cleared for every row, since the checks below compare the full request
        // count and toast list.
        service.clearRequests();
        host.toasts.clear();
        const bool result = wait([&](auto done) {
            UserUtil::sendCode(LoginCodeType::RESET_PASSWD_VERIFY_CODE, QString::fromUtf8(row.region), row.kind,
                               QString::fromUtf8(row.userName), nullptr, done);
        });
        EXPECT_EQ(result, row.sent);
        EXPECT_EQ(service.requests().size(), row.sent ? 1 : 0);
        EXPECT_EQ(host.toasts, QStringList{QString::fromUtf8(row.toast)});
    }
    EXPECT_EQ(host.loadingShown, host.loadingHidden);
    // Six rows expect a request, and only those show the loading indicator; an account name
    // refused by the check never gets that far.
    EXPECT_EQ(host.loadingShown, 6);
    // The last telephone row that was sent used +1. The e-mail rows after it all passed +86, so
    // the value would have changed had they stored theirs.
    EXPECT_EQ(CacheUtil::getPhoneCountryCode(), QStringLiteral("+1")) << "a code sent to a telephone keeps its region";

    // A refused code: false, and no message of its own.
    host.toasts.clear();
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/verify-code/send-verify-code"),
                  FakeReply::envelope(nullptr, 7, QStringLiteral("too often")));
    EXPECT_FALSE(wait([](auto done) {
        UserUtil::sendCode(LoginCodeType::LOGIN_VERIFY_CODE, QStringLiteral("+1"), LoginType::phone, QStringLiteral("555"), nullptr, done);
    }));
    EXPECT_TRUE(host.toasts.isEmpty());
    EXPECT_TRUE(service.requests().last().body.contains(R"("type":"LOGIN_VERIFY_CODE")"));
}

TEST_F(UserUtilTest, ProfileChangeSendsTwelveFieldsAndChangesOnlyTheGiven)
{
    signIn();
    ProfileChange change;
    change.nickname = QStringLiteral("Anna");
    EXPECT_TRUE(wait([&](auto done) { UserUtil::modifyUserProfile(change, nullptr, done); }));
    // The body is compared byte for byte, so field order counts too. Only the nickname was given:
    // locale and signature come from the signed-in user, the missing gender is sent as UNKNOWN and
    // other missing fields as empty texts.
    EXPECT_EQ(service.requests().last().body,
              QByteArray(R"({"avatar":"","locale":"en_US","nickname":"Anna","industry_id":"","industry_name":"","gender":"UNKNOWN",)"
                         R"("signature":"hello","birthday":"","country_code":"","province_code":"","city_code":"","full_area_name":""})"));
    EXPECT_EQ(currentUser().profile.nickname, QStringLiteral("Anna"));
    EXPECT_EQ(currentUser().profile.gender, QStringLiteral("UNKNOWN"));
    EXPECT_EQ(CacheUtil::getUserData()->profile.nickname, QStringLiteral("Anna"));

    // Error code 3 refuses the change. The current user must still be called Anna, so a change may
    // be applied only after the service accepted it.
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/profile/modify"), FakeReply::envelope(nullptr, 3));
    change.nickname = QStringLiteral("Refused");
    EXPECT_FALSE(wait([&](auto done) { UserUtil::modifyUserProfile(change, nullptr, done); }));
    EXPECT_EQ(currentUser().profile.nickname, QStringLiteral("Anna"));
}

TEST_F(UserUtilTest, ProfileChangesGoOutOneAfterAnotherWithoutLosingEachOther)
{
    signIn();
    // The delay keeps the first change out while the second is asked for, which forces the second
    // to wait its turn.
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/profile/modify"), FakeReply::envelope(nullptr).delayed(200));
    std::optional<bool> first;
    std::optional<bool> second;
    ProfileChange gender;
    gender.gender = QStringLiteral("FEMALE");
    UserUtil::modifyUserProfile(gender, nullptr, [&](bool ok) { first = ok; });
    ProfileChange birthday;
    birthday.birthday = QStringLiteral("1990-02-03");
    UserUtil::modifyUserProfile(birthday, nullptr, [&](bool ok) { second = ok; });

    // Waiting for the second answer is enough: changes go out one after another, so the first has
    // been answered by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.has_value(); }, 10000));
    EXPECT_TRUE(first.value_or(false));
    EXPECT_TRUE(*second);
    const QList<RecordedRequest> sent = service.requestsTo(QStringLiteral("/api/v1/profile/modify"));
    ASSERT_EQ(sent.size(), 2);
    // The waiting change must be filled in from the user when it is sent, not when it is asked
    // for. Built too early, it would carry the old gender and undo the first change.
    const Json later = Json::parse(sent[1].body.toStdString());
    EXPECT_EQ(later.value("gender", ""), "FEMALE") << "the second change carries the first, not the old gender";
    EXPECT_EQ(later.value("birthday", ""), "1990-02-03");
    EXPECT_EQ(currentUser().profile.gender, QStringLiteral("FEMALE"));
    EXPECT_EQ(currentUser().profile.birthday, QStringLiteral("1990-02-03"));

    // A change still waiting when the sign-in ends is never sent for the next user.
    service.clearRequests();
    std::optional<bool> waiting;
    ProfileChange nick;
    nick.nickname = QStringLiteral("Out");
    // This change goes out at once and is held by the delayed reply, so the nickname change behind
    // it is still waiting when the sign-out comes. Only the first may reach the service, hence one
    // request below.
    UserUtil::modifyUserProfile(gender, nullptr, [](bool) {});
    UserUtil::modifyUserProfile(nick, nullptr, [&](bool ok) { waiting = ok; });
    EXPECT_TRUE(wait([](auto done) { UserUtil::signOut(done); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting.has_value(); }, 10000));
    EXPECT_FALSE(*waiting);
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/v1/profile/modify")).size(), 1);
}

TEST_F(UserUtilTest, LoadUserFromServiceOrCache)
{
    // Without a token the answer is false at once, and the service is not asked.
    EXPECT_FALSE(wait([](auto done) { UserUtil::loadUser(nullptr, done); })) << "nobody signed in";
    EXPECT_TRUE(service.requests().isEmpty());

    signIn();
    // The reply has no profile, so the nickname has to be filled from the account name.
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/user/inspect"), FakeReply::envelope(Json{{"id", "u1"}, {"name", "fresh"}}));
    EXPECT_TRUE(wait([](auto done) { UserUtil::loadUser(nullptr, done); }));
    EXPECT_EQ(currentUser().name, QStringLiteral("fresh"));
    EXPECT_EQ(currentUser().profile.nickname, QStringLiteral("fresh")) << "no nickname: the account name";
    EXPECT_EQ(service.requests().last().query, (QList<QPair<QString, QString>>{{QStringLiteral("access"), QStringLiteral("1")}}));

    // Offline: the cached user, and the error toast once.
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/user/inspect"), FakeReply::text(500, "down"));
    // Clears the user in memory while token and cache stay. The name found afterwards can
    // therefore only have come from the cache.
    UserUtil::resetUser();
    EXPECT_TRUE(wait([](auto done) { UserUtil::loadUser(nullptr, done); }));
    EXPECT_EQ(currentUser().name, QStringLiteral("fresh"));
    EXPECT_EQ(host.toasts.size(), 1);
}

TEST_F(UserUtilTest, LoadUserRefusesAUserThatIsNoObject)
{
    signIn();
    const QString generic = host.translate(QStringLiteral("dialog_net_error"));
    // The envelope reports success but its data is a list, a text, a number or a bool. Each must
    // be treated as a failed load, not read as a user with empty fields, which would wipe both the
    // current and the cached user.
    for (const Json &data : {Json::array({{{"id", "u9"}, {"name", "other"}}}), Json("u9"), Json(7), Json(true)}) {
        SCOPED_TRACE(data.dump());
        service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/user/inspect"), FakeReply::envelope(data));
        host.toasts.clear();
        // Repeated network errors are held back for a while; without this reset a later round
        // could miss the toast it expects.
        netClient().resetErrorThrottle();
        EXPECT_TRUE(wait([](auto done) { UserUtil::loadUser(nullptr, done); })) << "the cached user";
        EXPECT_EQ(host.toasts, QStringList{generic});
        EXPECT_EQ(currentUser().id, QStringLiteral("u1")) << "no empty user in its place";
        EXPECT_EQ(currentUser().profile.nickname, QStringLiteral("Ann"));
        const std::optional<UserBean> cached = CacheUtil::getUserData();
        ASSERT_TRUE(cached);
        EXPECT_EQ(cached->id, QStringLiteral("u1")) << "the cache is not overwritten";
        EXPECT_EQ(cached->profile.nickname, QStringLiteral("Ann"));
    }

    // Without a cached user the caller hears of the failure and the current user stays.
    ASSERT_TRUE(CacheUtil::setUserData(std::nullopt));
    EXPECT_FALSE(wait([](auto done) { UserUtil::loadUser(nullptr, done); }));
    EXPECT_EQ(currentUser().id, QStringLiteral("u1"));
    EXPECT_FALSE(CacheUtil::getUserData());
}

TEST_F(UserUtilTest, SignOutWhileLoadingDoesNotBringTheUserBack)
{
    signIn();
    // The reply is held back by 300 ms so that the sign-out happens while the load is still out.
    // The late user must then be dropped, and the load answers false though the service sent valid
    // data.
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/user/inspect"),
                  FakeReply::envelope(Json{{"id", "u1"}, {"name", "late"}}).delayed(300));
    std::optional<bool> loaded;
    UserUtil::loadUser(nullptr, [&loaded](bool ok) { loaded = ok; });
    EXPECT_TRUE(wait([](auto done) { UserUtil::signOut(done); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.has_value(); }, 10000));
    EXPECT_FALSE(*loaded);
    EXPECT_FALSE(UserUtil::isLogin());
    EXPECT_TRUE(currentUser().id.isEmpty());
    EXPECT_EQ(CacheUtil::getUserData()->profile.nickname, QStringLiteral("Ann")) << "the cached user stays until the next sign-in";
}

TEST_F(UserUtilTest, ServiceEndingTheSignInResetsTheUser)
{
    signIn();
    // A 401 with the code NO_LOGIN means the service itself ended the sign-in. The test waits for
    // the login dialog rather than the load's callback, because the dialog is what tells the user.
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/user/inspect"),
                  FakeReply::json(401, Json{{"err", 1}, {"msg", "expired"}, {"code", "NO_LOGIN"}}));
    UserUtil::loadUser(nullptr, [](bool) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.loginDialogs == 1; }, 10000));
    EXPECT_FALSE(UserUtil::isLogin());
    EXPECT_TRUE(currentUser().id.isEmpty());
}

TEST_F(UserUtilTest, ProfileChangeAcceptedAfterItsScreenClosedIsKept)
{
    signIn();
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/profile/modify"), FakeReply::envelope(nullptr).delayed(300));
    // The screen serves as the context object of the request. It is destroyed before the delayed
    // reply arrives, which must silence the callback but not stop the accepted change from being
    // stored.
    auto screen = std::make_unique<QObject>();
    bool answered = false;
    ProfileChange change;
    change.nickname = QStringLiteral("Closed");
    UserUtil::modifyUserProfile(change, screen.get(), [&answered](bool) { answered = true; });
    screen.reset();

    // The callback will not come, so the wait watches the cache itself.
    ASSERT_TRUE(QTest::qWaitFor([] { return CacheUtil::getUserData()->profile.nickname == u"Closed"; }, 10000))
        << "the service accepted it: the cache follows";
    EXPECT_EQ(currentUser().profile.nickname, QStringLiteral("Closed"));
    EXPECT_FALSE(answered) << "the closed screen hears nothing";

    // A sign-out while the change is out: the next user, or nobody, never gets it.
    screen = std::make_unique<QObject>();
    change.nickname = QStringLiteral("Late");
    std::optional<bool> result;
    // This time the screen lives on and gets its answer. True only says that the service accepted
    // the change: nobody is signed in any more, so neither the empty current user nor the cache,
    // still "Closed", takes the new nickname.
    UserUtil::modifyUserProfile(change, screen.get(), [&result](bool ok) { result = ok; });
    EXPECT_TRUE(wait([](auto done) { UserUtil::signOut(done); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    EXPECT_TRUE(*result) << "the service accepted it";
    EXPECT_TRUE(currentUser().profile.nickname.isEmpty());
    EXPECT_EQ(CacheUtil::getUserData()->profile.nickname, QStringLiteral("Closed"));
}

TEST_F(UserUtilTest, EachServiceAddressHasItsOwnSignIn)
{
    QObject listener;
    int userChanges = 0;
    eventBus().on<UserChangeEvent>(&listener, [&userChanges](const UserChangeEvent &) { ++userChanges; });
    FakeService other;
    ASSERT_TRUE(other.listen());
    scriptServiceEndpoints(other);
    signIn();
    ASSERT_EQ(currentUser().id, QStringLiteral("u1"));
    const QString first = service.baseUrl();

    bool followed = false;
    // Setting the address already in use changes nothing: the callback has run by the time the
    // call returns, and the user, token and event count stay as they were.
    ASSERT_TRUE(changeServiceHost(first, [&followed] { followed = true; })) << "the same address";
    EXPECT_TRUE(followed);
    QCoreApplication::sendPostedEvents(); // delivers what the bus queued
    EXPECT_TRUE(UserUtil::isLogin());
    EXPECT_EQ(currentUser().id, QStringLiteral("u1"));
    EXPECT_EQ(userChanges, 0);

    // After a real change the old user and token must be gone as soon as the call returns; only
    // the event needs the event loop to be delivered.
    ASSERT_TRUE(changeServiceHost(other.baseUrl()));
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(UserUtil::isLogin());
    EXPECT_TRUE(currentUser().id.isEmpty()) << "no user shown without a token";
    EXPECT_FALSE(CacheUtil::getUserData().has_value()) << "the other service's profile is not kept for this one";
    EXPECT_EQ(userChanges, 1) << "every screen hears of it";
    // The credential store keeps tokens by service address, so leaving a service hides its token
    // without deleting it.
    EXPECT_EQ(vault->tokens, (QMap<QString, QString>{{first, QStringLiteral("tok-1")}})) << "kept for the service that issued it";
    EXPECT_FALSE(wait([](auto done) { UserUtil::loadUser(nullptr, done); }));
    // The load above sent nothing for lack of a token, so this is the one request the other
    // service sees.
    sendAnyRequest();
    ASSERT_EQ(other.requests().size(), 1);
    EXPECT_FALSE(other.requests().first().header("Authorization").has_value()) << "the token never reaches another service";

    // Signing in there keeps both; going back takes up the first service's sign-in again.
    other.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/login"), FakeReply::envelope(loginReply("tok-2")));
    // signIn() would script the first service, so the reply is set on the other one and the login
    // called directly.
    ASSERT_TRUE(passwordLogin());
    EXPECT_EQ(other.requestsTo(QStringLiteral("/api/v1/auth/login")).size(), 1);
    followed = false;
    ASSERT_TRUE(changeServiceHost(first, [&followed] { followed = true; }));
    // Going back needs a wait: the callback says when the first service's token is in use again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return followed; }, 10000));
    EXPECT_EQ(SessionToken::getToken(), QStringLiteral("tok-1"));
    EXPECT_EQ(vault->tokens.value(other.baseUrl()), QStringLiteral("tok-2"));
    EXPECT_TRUE(currentUser().id.isEmpty()) << "the other account is not shown for this service";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(userChanges, 2) << "screens load the user of this service";
    service.clearRequests();
    // The token is back but the user is not, as the cache was emptied on leaving. The user has to
    // be loaded from the service with the old token.
    EXPECT_TRUE(wait([](auto done) { UserUtil::loadUser(nullptr, done); }));
    ASSERT_EQ(service.requestsTo(QStringLiteral("/api/v1/user/inspect")).size(), 1);
    EXPECT_EQ(service.requestsTo(QStringLiteral("/api/v1/user/inspect")).first().header("Authorization"), QByteArray("tok-1"));
}

TEST_F(UserUtilTest, ARunOnAnotherServiceAddressNeitherSendsNorEndsTheStoredSignIn)
{
    // Both built-in addresses are the same fake service, so the language in use cannot affect
    // which one is chosen.
    const NetOptions builtIn = useBuiltIn(service.baseUrl(), service.baseUrl());
    signIn();
    FakeService demo;
    ASSERT_TRUE(demo.listen());
    scriptServiceEndpoints(demo);
    const QByteArray savedAddress = qgetenv("VELLORA_SERVICE_ADDRESS");
    // Imitates a new start of the application. The order counts: the environment has to be set
    // before the client is made from it, and the client must know its address before storage
    // opens, since the token is read for that address.
    const auto start = [&](const QString &address) {
        LocalStorage::close();
        UserUtil::resetUser();
        netClient().setOptions(builtIn);
        qputenv("VELLORA_SERVICE_ADDRESS", address.toUtf8());
        NetClient::makeForThisRun();
        openStorage();
    };

    start(demo.baseUrl());
    EXPECT_FALSE(UserUtil::isLogin()) << "nobody is signed in to the demo service";
    sendAnyRequest();
    ASSERT_EQ(demo.requests().size(), 1) << "the run talks to the demo service";
    EXPECT_FALSE(demo.requests().first().header("Authorization").has_value());

    // An empty variable stands for an ordinary run, which uses the built-in address again and
    // finds the token kept for it.
    start(QString());
    EXPECT_EQ(SessionToken::getToken(), QStringLiteral("tok-1")) << "the next ordinary run is still signed in";
    service.clearRequests();
    EXPECT_TRUE(wait([](auto done) { UserUtil::loadUser(nullptr, done); }));
    EXPECT_EQ(service.requests().first().header("Authorization"), QByteArray("tok-1"));
    // The environment belongs to the whole process; left changed, it would send later tests to the
    // demo address.
    qputenv("VELLORA_SERVICE_ADDRESS", savedAddress);
}

TEST_F(UserUtilTest, ALanguageThatMovesTheBuiltInAddressMovesTheSignInWithIt)
{
    FakeService china;
    ASSERT_TRUE(china.listen());
    scriptServiceEndpoints(china);
    // The two built-in addresses now differ. The test signs in on the international one, then lets
    // the language move the client to the other and back.
    useBuiltIn(china.baseUrl(), service.baseUrl());
    signIn();
    const auto switchTo = [](const QString &language) {
        // As the language page does it.
        CacheUtil::setLanguage(language);
        LocaleUtil::updateLocal();
        // The client chooses its address again only here, so the new language has to be stored and
        // applied first.
        netClient().configNet();
    };

    switchTo(QStringLiteral("zh_CN"));
    EXPECT_FALSE(UserUtil::isLogin()) << "the token of the international service stays with it";
    EXPECT_TRUE(currentUser().id.isEmpty());
    switchTo(QStringLiteral("en_US"));
    EXPECT_EQ(SessionToken::getToken(), QStringLiteral("tok-1"));
    service.clearRequests();
    EXPECT_TRUE(wait([](auto done) { UserUtil::loadUser(nullptr, done); }));
    EXPECT_EQ(service.requests().first().header("Authorization"), QByteArray("tok-1"));
    // Moving there and back sends nothing to the other service, not even a request without a
    // token.
    EXPECT_TRUE(china.requests().isEmpty());
}

TEST_F(UserUtilTest, SignOutThatTheCredentialStoreRefusesKeepsTheUserSignedIn)
{
    QObject listener;
    int redChanges = 0;
    eventBus().on<MainTabMineRedChangeEvent>(&listener, [&redChanges](const MainTabMineRedChangeEvent &) { ++redChanges; });
    signIn();
    // The store now refuses, so the token cannot be removed. The sign-out must answer false and
    // leave token and user untouched, or the next start would bring back an account that looked
    // signed out.
    vault->refusing = true;
    EXPECT_FALSE(wait([](auto done) { UserUtil::signOut(done); }));
    // Delivers queued events before the count is checked; without this a wrongly sent event would
    // still be waiting and go unnoticed.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(redChanges, 0);
    EXPECT_TRUE(UserUtil::isLogin()) << "the token is still stored";
    EXPECT_EQ(currentUser().id, QStringLiteral("u1"));
    // Opens storage again over the same credential store, so the answer below rests on what was
    // really stored, not on memory.
    restartStorage();
    EXPECT_TRUE(UserUtil::isLogin()) << "as the next start finds it";

    vault->refusing = false;
    EXPECT_TRUE(wait([](auto done) { UserUtil::signOut(done); }));
    EXPECT_FALSE(UserUtil::isLogin());
    EXPECT_TRUE(currentUser().id.isEmpty());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(redChanges, 1);

    // A store that never held the token (the sign-in lasted for this session only) brings nobody back.
    vault->refusing = true;
    signIn();
    EXPECT_TRUE(wait([](auto done) { UserUtil::signOut(done); }));
    EXPECT_FALSE(UserUtil::isLogin());
    restartStorage();
    EXPECT_FALSE(UserUtil::isLogin());
}
