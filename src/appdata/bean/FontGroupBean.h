#pragma once
// The downloadable fonts of the service grouped by language, and the icons and symbols.

#include "BeanFields.h"
#include "FontBean.h"

struct FontGroupBean
{
    QString locale;
    QList<std::shared_ptr<FontBean>> fonts;

    // A font entry that is not a map is skipped; the others read leniently.
    static FontGroupBean fromJson(const Json &json);
    Json toJson() const;
};

// An icon or symbol, or a group of them.
struct IconBean
{
    QString id;
    QString name;
    QString code;
    QString groupId;
    QString icon; // picture address
    QList<IconBean> icons;

    static IconBean fromJson(const Json &json) { return beanfields::readBean<IconBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    static auto fields()
    {
        using B = IconBean;
        return std::tuple(field("id", &B::id), field("name", &B::name), field("code", &B::code), field("groupId", &B::groupId),
                          field("icon", &B::icon), field("icons", &B::icons));
    }
};
