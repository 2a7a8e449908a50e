/*
 * Completes account records after reading and makes the texts shown for a profile. The readers
 * first fill a record through beanfields and then put a fallback into a name left empty. The
 * display methods change nothing in the profile.
 */
#include "UserBean.h"

#include "AppHost.h"

namespace {

const AreaBean *findArea(const QList<AreaBean> &areas, const QString &code)
{
    // The pointer returned points into the caller's list and holds only while that list is
    // unchanged.
    for (const AreaBean &area : areas) {
        if (area.code == code)
            return &area;
    }
    return nullptr;
}

} // namespace

QString UserProfileBean::gender_name() const
{
    if (gender == u"MALE")
        return AppHost::tr(QStringLiteral("mine_gender_male"));
    if (gender == u"FEMALE")
        return AppHost::tr(QStringLiteral("mine_gender_female"));
    return AppHost::tr(QStringLiteral("mine_gender_secret"));
}

QString UserProfileBean::area_name(const QList<AreaBean> &areaTree) const
{
    if (areaTree.isEmpty() || country_code.isEmpty())
        return full_area_name;
    const AreaBean *country = findArea(areaTree, country_code);
    if (!country)
        return full_area_name;
    QString name = country->title();
    // Each level is searched only among the children of the one found above it. With a known
    // country and province but an unknown city code, the result is the first two titles joined by
    // a space.
    if (!province_code.isEmpty()) {
        if (const AreaBean *province = findArea(country->children, province_code)) {
            name += QLatin1Char(' ') + province->title();
            if (const AreaBean *city = findArea(province->children, city_code))
                name += QLatin1Char(' ') + city->title();
        }
    }
    return name.isEmpty() ? full_area_name : name;
}

UserBean UserBean::fromJson(const Json &json)
{
    UserBean user = beanfields::readBean<UserBean>(json);
    if (user.profile.nickname.isEmpty())
        user.profile.nickname = user.name;
    return user;
}

UserSetThirdBean UserSetThirdBean::fromJson(const Json &json)
{
    UserSetThirdBean account = beanfields::readBean<UserSetThirdBean>(json);
    if (account.name.isEmpty())
        account.name = account.nickname;
    return account;
}
