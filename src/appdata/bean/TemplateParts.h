/*
 * Holds plain records that are copied by value and turned to and from JSON by the beanfields
 * helpers. Each record lists its JSON keys once, in fields(), and both readBean and writeBean work
 * from that record type, so a new member needs an entry there to take part in either direction.
 * The copyNew methods give the nested records for a copied template; they keep the ids and
 * creation data as they are, and only the edition changes anything.
 */
#pragma once
// The records nested in a template: its service-side label settings, its tags and its editions.

#include "BeanFields.h"

struct TemplateMetadataBean
{
    QString id;
    QString specification_id;
    QString ctime;
    QString cuid;
    QString cuname;
    QString shape;
    QString background;
    double width = 0.0;  // mm
    double height = 0.0; // mm
    int column_count = 1;
    double column_gap = 0.0; // mm; 2.0 when a read object lacks it
    QString background_color;

    static TemplateMetadataBean fromJson(const Json &json)
    {
        // The second argument is the record that reading starts from. Only the gap is named in it,
        // so the other members keep their declared defaults, such as a column_count of 1. A record
        // built in code without JSON starts with a gap of 0.0 instead.
        return beanfields::readBean<TemplateMetadataBean>(json, TemplateMetadataBean{.column_gap = 2.0});
    }
    Json toJson() const { return beanfields::writeBean(*this); }
    TemplateMetadataBean copyNew() const { return *this; }

    static auto fields()
    {
        using B = TemplateMetadataBean;
        return std::tuple(field("id", &B::id), field("specification_id", &B::specification_id), field("ctime", &B::ctime),
                          field("cuid", &B::cuid), field("cuname", &B::cuname), field("shape", &B::shape),
                          field("background", &B::background), field("width", &B::width), field("height", &B::height),
                          field("column_count", &B::column_count), field("column_gap", &B::column_gap),
                          field("background_color", &B::background_color));
    }
};

struct TemplateTagBean
{
    QString id;
    QString ctime;
    QString cuid;
    QString cuname;
    QString app;
    QString locale;
    QString name;

    static TemplateTagBean fromJson(const Json &json) { return beanfields::readBean<TemplateTagBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    TemplateTagBean copyNew() const { return *this; }

    static auto fields()
    {
        using B = TemplateTagBean;
        return std::tuple(field("id", &B::id), field("ctime", &B::ctime), field("cuid", &B::cuid), field("cuname", &B::cuname),
                          field("app", &B::app), field("locale", &B::locale), field("name", &B::name));
    }
};

// One version of a template, with its own cover and label document address.
struct TemplateEditionBean
{
    QString id;
    QString ctime;
    QString cuid;
    QString cuname;
    QString template_id;
    QString vn;
    QString cover;
    QString link;
    QString remark;

    static TemplateEditionBean fromJson(const Json &json) { return beanfields::readBean<TemplateEditionBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    // The remark stays behind: a copied template starts its editions without one.
    TemplateEditionBean copyNew() const
    {
        // Works on a copy, so the edition of the source template keeps its remark. The cover, the
        // link and template_id are carried over unchanged.
        TemplateEditionBean copy = *this;
        copy.remark.clear();
        return copy;
    }

    static auto fields()
    {
        using B = TemplateEditionBean;
        return std::tuple(field("id", &B::id), field("ctime", &B::ctime), field("cuid", &B::cuid), field("cuname", &B::cuname),
                          field("template_id", &B::template_id), field("vn", &B::vn), field("cover", &B::cover),
                          field("link", &B::link), field("remark", &B::remark));
    }
};
