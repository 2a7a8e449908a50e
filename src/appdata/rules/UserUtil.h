#pragma once
// The signed-in account: signed in means a non-empty stored token. Sign-in by code, by password,
// by binding an account and by a password reset; verification codes; profile changes; the user
// loaded at start; sign-out. Every operation answers true or false and keeps the previous state on
// failure; service errors are shown by the service client.

#include "UserBean.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// Which kind of account name a verification code goes to.
enum class LoginType { email, phone, pwd };
// What a verification code is for; sent by its name.
enum class LoginCodeType { LOGIN_VERIFY_CODE, RESET_PASSWD_VERIFY_CODE, BIND_ACCOUNT_VERIFY_CODE };
QString loginCodeTypeName(LoginCodeType type);

// A profile change: only the given fields change, the others are sent with their current values.
struct ProfileChange
{
    std::optional<QString> avatar;
    std::optional<QString> birthday;
    std::optional<QString> city_code;
    std::optional<QString> country_code;
    std::optional<QString> full_area_name;
    std::optional<QString> gender;
    std::optional<QString> industry_id;
    std::optional<QString> industry_name;
    std::optional<QString> nickname;
    std::optional<QString> province_code;
};

class UserUtil
{
public:
    using Done = std::function<void(bool)>;

    // At the start of a run: lets a sign-in that ends without the user (expired, or another service
    // address) reset the user; the home tab loads the signed-in user when it starts.
    static void init();

    static bool isLogin();
    static bool isGuestLogin();
    static const UserBean &current();
    static void resetUser();

    static void login(const QString &code, bool codeLogin, bool email, const QString &password, const QString &region,
                      const QString &userName, const QObject *context, Done done);
    static void loginThirdBind(const QString &code, bool email, const QString &region, const QString &userName,
                               const QObject *context, Done done);
    static void loginResetPwd(const QString &code, bool email, const QString &newPassword, const QString &region,
                              const QString &userName, const QObject *context, Done done);
    static void sendCode(LoginCodeType purpose, const QString &region, LoginType kind, const QString &userName,
                         const QObject *context, Done done);
    // A stored change of the avatar or the nickname fires UserProfileRefreshEvent.
    static void modifyUserProfile(const ProfileChange &change, const QObject *context, Done done);
    static void loadUser(const QObject *context, Done done);
    // False, with the user still signed in and shown, when the credential store kept the token.
    static void signOut(Done done);

    static bool checkGuest(const LoginBean &reply);
    // Stores a successful sign-in: guest id cleared, then the token, then the user.
    static void dealLoginData(const LoginBean &reply, std::function<void()> done);

    static bool isEmail(const QString &text);

    // True until a sign-in completes in this run: until then the home tab loads the signed-in user
    // when it starts; a sign-in brings its user along.
    static bool loadsUserAtStart();
    static void markSignedInThisRun();
};

inline const UserBean &currentUser()
{
    return UserUtil::current();
}
