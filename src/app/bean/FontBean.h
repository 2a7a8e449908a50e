#pragma once
// The downloadable fonts of the service, grouped by language, and the icons and symbols.

#include "BeanFields.h"

struct FontBean
{
    QString link; // address of the font file
    QString name;
    QString id; // also the font's family name in the editor
    QString locale;
    QString cover_normal;
    QString cover_downloaded;
    QString cover_chosen;

    static FontBean fromJson(const Json &json) { return beanfields::readBean<FontBean>(json); }
    // Written as the editor's font entry: "font_family" and "file_name" first.
    Json toJson() const;
    QString downloadURL() const { return link; }
    // The last path segment of the address: the file's name under the fonts folder.
    QString fileName() const;

    static auto fields()
    {
        using B = FontBean;
        return std::tuple(field("link", &B::link), field("name", &B::name), field("id", &B::id), field("locale", &B::locale),
                          field("cover_normal", &B::cover_normal), field("cover_downloaded", &B::cover_downloaded),
                          field("cover_chosen", &B::cover_chosen));
    }
};

struct FontGroupBean
{
    QString locale;
    QList<FontBean> fonts;

    static FontGroupBean fromJson(const Json &json) { return beanfields::readBean<FontGroupBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    static auto fields() { return std::tuple(field("locale", &FontGroupBean::locale), field("fonts", &FontGroupBean::fonts)); }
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
