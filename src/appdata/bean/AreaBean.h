#pragma once
// The two lists the account screens pick from: telephone regions and the area tree.

#include "BeanFields.h"

struct PhoneCountryBean
{
    QString id;
    QString zh_cn;
    QString en_us;
    QString code; // dialling code, such as "+86"

    static PhoneCountryBean fromJson(const Json &json) { return beanfields::readBean<PhoneCountryBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    // The English name outside the Simplified Chinese interface.
    QString title() const;

    static auto fields()
    {
        using B = PhoneCountryBean;
        return std::tuple(field("id", &B::id), field("zh_cn", &B::zh_cn), field("en_us", &B::en_us), field("code", &B::code));
    }
};

struct AreaBean
{
    QString id;
    QString type;
    QString code;
    QString zh_cn;
    QString en_us;
    QList<AreaBean> children;

    static AreaBean fromJson(const Json &json) { return beanfields::readBean<AreaBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    // The English name outside the Simplified Chinese interface, when there is one.
    QString title() const;

    static auto fields()
    {
        using B = AreaBean;
        return std::tuple(field("id", &B::id), field("type", &B::type), field("code", &B::code), field("zh_cn", &B::zh_cn),
                          field("en_us", &B::en_us), field("children", &B::children));
    }
};
