/*
 * Keeps the signed-in user in memory and in step with the cache, and runs the requests that sign
 * in, load, change or sign out that user. The sign-in methods build their own request and meet in
 * finishLogin, which hands an accepted reply to dealLoginData to store the token first and the
 * user after it. Profile changes pass through a queue that sends one at a time. Requests that may
 * outlive a sign-in remember the token they began under and compare it before touching the user.
 */
#include "UserUtil.h"

#include "AppEvents.h"
#include "AppHost.h"
#include "CacheUtil.h"
#include "ContextGuard.h"
#include "EventBus.h"
#include "NetClient.h"
#include "ServiceApi.h"
#include "SessionToken.h"
#include "SignInEnd.h"

#include <QRegularExpression>

#include <deque>

namespace {

UserBean &currentRecord()
{
    static UserBean user;
    return user;
}

// True until markSignedInThisRun is called; init sets it back.
bool &loadUserAtStart()
{
    static bool load = true;
    return load;
}

// The common end of every sign-in: a token and no guest refusal store the sign-in.
void finishLogin(const ServiceRequest &request, bool storeRegion, const QString &region, const QObject *context, UserUtil::Done done)
{
    netClient().send<LoginBean>(request, &LoginBean::fromJson, context,
                                [storeRegion, region, done = guardedBy(context, std::move(done))](std::optional<LoginBean> reply) {
                                    // All three tests come before anything is stored, so a refused
                                    // sign-in leaves the token, the user and the region as they
                                    // were.
                                    if (!reply || reply->token.isEmpty() || !UserUtil::checkGuest(*reply)) {
                                        done(false);
                                        return;
                                    }
                                    if (storeRegion)
                                        CacheUtil::setPhoneCountryCode(region);
                                    UserUtil::dealLoginData(*reply, [done] { done(true); });
                                });
}

// Only an absent value falls back to the current one. A given empty string is kept, so a change
// can empty a field.
QString orCurrent(const std::optional<QString> &given, const QString &current)
{
    return given.value_or(current);
}

void applyIfGiven(QString &field, const std::optional<QString> &given)
{
    if (given)
        field = *given;
}

// The accepted change in the current user and its cache.
void applyProfileChange(const ProfileChange &change)
{
    UserProfileBean &target = currentRecord().profile;
    applyIfGiven(target.avatar, change.avatar);
    applyIfGiven(target.birthday, change.birthday);
    applyIfGiven(target.city_code, change.city_code);
    applyIfGiven(target.country_code, change.country_code);
    applyIfGiven(target.full_area_name, change.full_area_name);
    applyIfGiven(target.gender, change.gender);
    applyIfGiven(target.industry_id, change.industry_id);
    applyIfGiven(target.industry_name, change.industry_name);
    applyIfGiven(target.nickname, change.nickname);
    applyIfGiven(target.province_code, change.province_code);
    // Written after all fields are set, so the cache receives the whole change at once.
    CacheUtil::setUserData(currentRecord());
    // Whatever screen asked, and whether or not it is still open: the home tab's user card shows them.
    if (change.avatar || change.nickname)
        eventBus().fire(UserProfileRefreshEvent{});
}

// Profile changes go out one at a time: each sends every field, so one sent while another is
// still out would send that other's old values back and undo it.
struct PendingProfileChange
{
    ProfileChange change;
    QString token; // the sign-in the change was asked under
    UserUtil::Done done;
};

struct ProfileChangeQueue
{
    std::deque<PendingProfileChange> queue;
    // True from just before a request goes out until its answer has been handled;
    // sendNextProfileChange does nothing meanwhile.
    bool sending = false;
};

ProfileChangeQueue &profileChanges()
{
    static ProfileChangeQueue changes;
    return changes;
}

void sendNextProfileChange()
{
    ProfileChangeQueue &changes = profileChanges();
    if (changes.sending || changes.queue.empty())
        return;
    // Taken out of the queue before any callback runs, because a callback may ask for another
    // change and so enter this function again.
    PendingProfileChange next = std::move(changes.queue.front());
    changes.queue.pop_front();
    // Asked for another user, or for nobody: never sent under this sign-in.
    if (next.token.isEmpty() || SessionToken::getToken() != next.token) {
        // The caller hears of the refusal, and the call after it moves on to the next entry, so
        // one outdated change does not hold up those behind it.
        next.done(false);
        sendNextProfileChange();
        return;
    }
    // The unchanged fields are read at sending time, not when the change was asked. If a nickname
    // change and then an avatar change are queued, the second request already carries the new
    // nickname, since the first was applied before this one is built.
    const UserProfileBean &profile = currentRecord().profile;
    const ProfileChange &change = next.change;
    // The values go in by position, so their order must match ProfileFields. Locale and signature
    // cannot be changed this way and are sent back as they are.
    const ProfileFields fields{orCurrent(change.avatar, profile.avatar),
                               profile.locale,
                               orCurrent(change.nickname, profile.nickname),
                               orCurrent(change.industry_id, profile.industry_id),
                               orCurrent(change.industry_name, profile.industry_name),
                               orCurrent(change.gender, profile.gender),
                               profile.signature,
                               orCurrent(change.birthday, profile.birthday),
                               orCurrent(change.country_code, profile.country_code),
                               orCurrent(change.province_code, profile.province_code),
                               orCurrent(change.city_code, profile.city_code),
                               orCurrent(change.full_area_name, profile.full_area_name)};
    // Set before the request is made, so that even an immediate answer finds the flag up and can
    // clear it.
    changes.sending = true;
    // The service keeps the change whether or not the calling screen is still open: only the
    // answer to that screen depends on it.
    netClient().sendEnvelope(ServiceApi::profileModify(fields), nullptr,
                             [next = std::move(next)](std::optional<NetResponse> envelope) {
                                 const bool accepted = envelope && envelope->err == 0;
                                 // A sign-in that ended (or changed) meanwhile has another user, or none.
                                 if (accepted && SessionToken::getToken() == next.token)
                                     applyProfileChange(next.change);
                                 // Cleared after the change is applied and before the callback. A
                                 // change asked from within the callback can then go out at once,
                                 // built on the updated profile, and the last call here finds the
                                 // flag set and returns.
                                 profileChanges().sending = false;
                                 next.done(accepted);
                                 sendNextProfileChange();
                             });
}

} // namespace

QString loginCodeTypeName(LoginCodeType type)
{
    switch (type) {
    case LoginCodeType::LOGIN_VERIFY_CODE:
        return QStringLiteral("LOGIN_VERIFY_CODE");
    case LoginCodeType::RESET_PASSWD_VERIFY_CODE:
        return QStringLiteral("RESET_PASSWD_VERIFY_CODE");
    case LoginCodeType::BIND_ACCOUNT_VERIFY_CODE:
        // Leaves the switch for the shared return below, which also gives the function a result
        // for a value outside the enumeration.
        break;
    }
    return QStringLiteral("BIND_ACCOUNT_VERIFY_CODE");
}

void UserUtil::init()
{
    setSignInUserReset(&UserUtil::resetUser);
    loadUserAtStart() = true; // nobody has signed in during this run yet
}

// Depends on the token alone. At program start the token can be there while the current user is
// still empty, until loadUser has answered.
bool UserUtil::isLogin()
{
    return !SessionToken::getToken().isEmpty();
}

bool UserUtil::isGuestLogin()
{
    return !CacheUtil::getGuestId().isEmpty();
}

// The reference stays valid for the whole run, but its contents change with each sign-in, reset,
// load or profile change. Copy what must outlast one of these.
const UserBean &UserUtil::current()
{
    return currentRecord();
}

void UserUtil::resetUser()
{
    currentRecord() = UserBean();
}

// Without a guest id every reply passes. With one, only a reply whose profile is flagged as a new
// user does, so a guest who signs in to an existing account is refused.
bool UserUtil::checkGuest(const LoginBean &reply)
{
    return reply.user.profile.new_user_flag || CacheUtil::getGuestId().isEmpty();
}

void UserUtil::dealLoginData(const LoginBean &reply, std::function<void()> done)
{
    // checkGuest reads the guest id that is rewritten here, so it has to run before this method.
    CacheUtil::setGuestId();
    // The user is set only once the token is stored, and done runs last, so a caller told of
    // success finds both. The reply holds the access data beside the user, hence the separate
    // copy.
    SessionToken::setToken(reply.token, [reply, done = std::move(done)] {
        UserBean user = reply.user;
        user.access = reply.access;
        currentRecord() = user;
        CacheUtil::setUserData(user);
        if (done)
            done();
    });
}

// Of the four combinations of code or password with email or phone, only the email code sign-in
// leaves the stored region untouched.
void UserUtil::login(const QString &code, bool codeLogin, bool email, const QString &password, const QString &region,
                     const QString &userName, const QObject *context, Done done)
{
    const QString guestId = CacheUtil::getGuestId();
    const ServiceRequest request = codeLogin ? ServiceApi::codeLogin(email, userName, code, region, guestId)
                                             : ServiceApi::login(userName, password, guestId);
    // A password sign-in keeps the region too, though its request does not carry it.
    finishLogin(request, !email || !codeLogin, region, context, std::move(done));
}

void UserUtil::loginThirdBind(const QString &code, bool email, const QString &region, const QString &userName,
                              const QObject *context, Done done)
{
    // The region is kept only for a phone number; with an email the stored one stays.
    finishLogin(ServiceApi::thirdLogin(email, userName, region, code, CacheUtil::getGuestId()), !email, region, context, std::move(done));
}

void UserUtil::loginResetPwd(const QString &code, bool email, const QString &newPassword, const QString &region,
                             const QString &userName, const QObject *context, Done done)
{
    finishLogin(ServiceApi::resetPasswordLogin(newPassword, userName, code, region, email), !email, region, context, std::move(done));
}

// The part before the at sign is either dot-separated pieces without spaces or special characters,
// or a quoted text. The host is a bracketed numeric address or a dotted name ending in at least
// two letters, so a host of "example" or "example.c" fails.
bool UserUtil::isEmail(const QString &text)
{
    // Anchored on the whole text: "$" alone would let a final line break through.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral(
        R"((([^<>()\[\]\\.,;:\s@"]+(\.[^<>()\[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,})))")));
    return pattern.match(text).hasMatch();
}

bool UserUtil::loadsUserAtStart()
{
    return loadUserAtStart();
}

void UserUtil::markSignedInThisRun()
{
    loadUserAtStart() = false;
}

void UserUtil::sendCode(LoginCodeType purpose, const QString &region, LoginType kind, const QString &userName, const QObject *context,
                        Done done)
{
    Done deliver = guardedBy(context, std::move(done));
    // Both input checks end before the loading display and the request, so a refused name costs no
    // message and leaves nothing to hide.
    if (kind == LoginType::email && !isEmail(userName)) {
        AppHost::showToast(AppHost::tr(QStringLiteral("dialog_login_email")));
        deliver(false);
        return;
    }
    // Only region +86 has a length rule: 10 characters are refused and 11 go through. Numbers of
    // other regions are left for the service to judge.
    if (kind != LoginType::email && region == u"+86" && userName.size() != 11) {
        AppHost::showToast(AppHost::tr(QStringLiteral("dialog_login_phone")));
        deliver(false);
        return;
    }
    AppHost *host = AppHost::installed();
    if (host)
        host->showLoading();
    const bool phone = kind == LoginType::phone;
    // Sent without the caller's context, because the answer must hide the loading display even if
    // the asking screen has closed. Only the guarded callback depends on that screen.
    netClient().sendEnvelope(ServiceApi::sendVerifyCode(phone, userName, region, loginCodeTypeName(purpose)), nullptr,
                             [phone, region, deliver = std::move(deliver)](std::optional<NetResponse> envelope) {
                                 // The host is asked for again, as the one that showed the loading
                                 // display may be gone by the time the answer comes.
                                 if (AppHost *current = AppHost::installed())
                                     current->hideLoading();
                                 if (!envelope || envelope->err != 0) {
                                     deliver(false);
                                     return;
                                 }
                                 AppHost::showToast(AppHost::tr(QStringLiteral("success_send")));
                                 if (phone)
                                     CacheUtil::setPhoneCountryCode(region);
                                 deliver(true);
                             });
}

void UserUtil::modifyUserProfile(const ProfileChange &change, const QObject *context, Done done)
{
    // The token is noted now, when the change is asked, so that sendNextProfileChange can tell if
    // the sign-in has changed before its turn comes.
    profileChanges().queue.push_back({change, SessionToken::getToken(), guardedBy(context, std::move(done))});
    sendNextProfileChange();
}

void UserUtil::loadUser(const QObject *context, Done done)
{
    Done deliver = guardedBy(context, std::move(done));
    if (!isLogin()) {
        deliver(false);
        return;
    }
    const QString token = SessionToken::getToken();
    // No context is passed, so the user and the cache are updated even if the calling screen
    // closes first.
    netClient().send<UserBean>(ServiceApi::userInspect(), &UserBean::fromJson, nullptr,
                               [token, deliver = std::move(deliver)](std::optional<UserBean> user) {
                                   // A sign-in that ended (or changed) while the request was out
                                   // must not come back with this answer or the cache.
                                   if (SessionToken::getToken() != token) {
                                       deliver(false);
                                       return;
                                   }
                                   if (user) {
                                       CacheUtil::setUserData(*user);
                                       currentRecord() = *user;
                                       deliver(true);
                                       return;
                                   }
                                   // When the request fails, the cached user stands in and counts
                                   // as success. With no cached user the current record stays
                                   // unchanged and the caller gets false.
                                   const std::optional<UserBean> cached = CacheUtil::getUserData();
                                   if (cached)
                                       currentRecord() = *cached;
                                   deliver(cached.has_value());
                               });
}

void UserUtil::signOut(Done done)
{
    SessionToken::signOut([done = std::move(done)](bool signedOut) {
        // A sign-out that failed keeps the user and announces nothing; the caller still gets the
        // result.
        if (signedOut) {
            resetUser();
            eventBus().fire(MainTabMineRedChangeEvent{});
        }
        if (done)
            done(signedOut);
    });
}
