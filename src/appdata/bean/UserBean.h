/*
 * Carries account data between the service's JSON and the application as plain value records. A
 * record's fields() pairs JSON keys with members, and the toJson methods write whatever the
 * members hold at that moment. Reading is plain for most of the records, but a profile starts from
 * a preset gender, and UserBean and UserSetThirdBean fill an empty name after reading. Such filled
 * values are ordinary members afterwards and cannot be told from those the service sent.
 */
#pragma once
// The account records: the user with profile and access lists, the sign-in reply and the
// account's settings with its bound accounts.

#include "AreaBean.h"
#include "BeanFields.h"

// The area is held twice: as three codes, which area_name looks up in an area tree, and as
// full_area_name, the text used when the tree or the country code gives no result.
struct UserProfileBean
{
    QString avatar;
    QString nickname;
    QString locale;
    QString industry_id;
    QString industry_name;
    QString signature;
    QString gender; // "MALE", "FEMALE", anything else undisclosed; "UNKNOWN" when read without one
    bool new_user_flag = false;
    QString birthday; // "yyyy-MM-dd"
    QString country_code;
    QString province_code;
    QString city_code;
    QString full_area_name;

    static UserProfileBean fromJson(const Json &json)
    {
        // Reading starts from a record whose gender is already "UNKNOWN". A profile built in code
        // has an empty gender instead; gender_name gives the same undisclosed text for both, but a
        // direct comparison with "UNKNOWN" tells them apart.
        return beanfields::readBean<UserProfileBean>(json, UserProfileBean{.gender = QStringLiteral("UNKNOWN")});
    }
    Json toJson() const { return beanfields::writeBean(*this); }

    // Gives translated text for display. Code that decides by gender must compare the gender
    // member, as this text depends on the translation.
    QString gender_name() const;
    // The country, province and city titles found in the area tree, or full_area_name.
    QString area_name(const QList<AreaBean> &areaTree) const;

    static auto fields()
    {
        using B = UserProfileBean;
        return std::tuple(field("avatar", &B::avatar), field("nickname", &B::nickname), field("locale", &B::locale),
                          field("industry_id", &B::industry_id), field("industry_name", &B::industry_name),
                          field("signature", &B::signature), field("gender", &B::gender), field("new_user_flag", &B::new_user_flag),
                          field("birthday", &B::birthday), field("country_code", &B::country_code),
                          field("province_code", &B::province_code), field("city_code", &B::city_code),
                          field("full_area_name", &B::full_area_name));
    }
};

struct AccessAllowBean
{
    QString path;
    QString name;
    QString id;

    static AccessAllowBean fromJson(const Json &json) { return beanfields::readBean<AccessAllowBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    static auto fields()
    {
        using B = AccessAllowBean;
        return std::tuple(field("path", &B::path), field("name", &B::name), field("id", &B::id));
    }
};

// Two separate lists of the same entry type, one for the backend and one for the frontend; an
// entry in one says nothing about the other.
struct AccessBean
{
    QList<AccessAllowBean> backend;
    QList<AccessAllowBean> frontend;

    static AccessBean fromJson(const Json &json) { return beanfields::readBean<AccessBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    static auto fields() { return std::tuple(field("backend", &AccessBean::backend), field("frontend", &AccessBean::frontend)); }
};

struct UserBean
{
    QString id;
    QString name;
    QString email;
    QString pnumber;
    QString pregion;
    QString xid; // guest id
    UserProfileBean profile;
    AccessBean access;

    // A profile without a nickname shows the account name.
    static UserBean fromJson(const Json &json);
    // Writes the nickname as it stands, including one that fromJson took from the account name.
    // When that JSON is read again the nickname is no longer empty, so a later change of name
    // alone does not reach it.
    Json toJson() const { return beanfields::writeBean(*this); }
    static auto fields()
    {
        using B = UserBean;
        return std::tuple(field("id", &B::id), field("name", &B::name), field("email", &B::email), field("pnumber", &B::pnumber),
                          field("pregion", &B::pregion), field("xid", &B::xid), field("profile", &B::profile),
                          field("access", &B::access));
    }
};

struct LoginBean
{
    QString token;
    UserBean user;
    // Separate from user.access, which the nested user record has as well. Nothing here merges or
    // compares the two, so code that needs the access lists must choose one of them.
    AccessBean access;

    static LoginBean fromJson(const Json &json) { return beanfields::readBean<LoginBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    static auto fields()
    {
        return std::tuple(field("token", &LoginBean::token), field("user", &LoginBean::user), field("access", &LoginBean::access));
    }
};

// An account of another service bound to this one.
struct UserSetThirdBean
{
    QString uuid;
    QString nickname;
    QString name; // the nickname when the service gives no name

    static UserSetThirdBean fromJson(const Json &json);
    // Writes the name after the fallback: an account read with the nickname "Sam" and no name is
    // written with "Sam" under both keys.
    Json toJson() const { return beanfields::writeBean(*this); }
    static auto fields()
    {
        using B = UserSetThirdBean;
        return std::tuple(field("uuid", &B::uuid), field("nickname", &B::nickname), field("name", &B::name));
    }
};

// The bound accounts are held by value, so all six are present in every record, with empty texts
// where nothing was read. A member's existence therefore does not show that an account is bound.
struct UserSetBean
{
    QString pnumber;
    QString password; // the service's text about the password
    QString email;
    bool has_password = false;
    UserSetThirdBean wechat;
    UserSetThirdBean qq;
    UserSetThirdBean apple;
    UserSetThirdBean facebook;
    UserSetThirdBean google;
    UserSetThirdBean tiktok;

    static UserSetBean fromJson(const Json &json) { return beanfields::readBean<UserSetBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    static auto fields()
    {
        using B = UserSetBean;
        return std::tuple(field("pnumber", &B::pnumber), field("password", &B::password), field("email", &B::email),
                          field("has_password", &B::has_password), field("wechat", &B::wechat), field("qq", &B::qq),
                          field("apple", &B::apple), field("facebook", &B::facebook), field("google", &B::google),
                          field("tiktok", &B::tiktok));
    }
};
