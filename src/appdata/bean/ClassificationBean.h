#pragma once
// A node of the scene classification tree; templates name the nodes they belong to.

#include "BeanFields.h"

struct ClassificationBean
{
    QString id;
    QString ctime;
    QString cuid;
    QString cuname;
    QString app;
    QString locale;
    QString name;
    QString parent;
    QString state;
    int is_industry = 0; // 1: also offered as an industry of the profile
    int seq = 0;
    QList<ClassificationBean> children;

    static ClassificationBean fromJson(const Json &json) { return beanfields::readBean<ClassificationBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    // Records are values: a copy owns its own children, however deep.
    ClassificationBean copyNew() const { return *this; }

    static auto fields()
    {
        using B = ClassificationBean;
        return std::tuple(field("id", &B::id), field("ctime", &B::ctime), field("cuid", &B::cuid), field("cuname", &B::cuname),
                          field("app", &B::app), field("locale", &B::locale), field("name", &B::name), field("parent", &B::parent),
                          field("state", &B::state), field("is_industry", &B::is_industry), field("seq", &B::seq),
                          field("children", &B::children));
    }
};

// A consumable linked to a template.
struct ConsumableBean
{
    QString id;
    QString title;
    QString link;
    QString specification_id;

    static ConsumableBean fromJson(const Json &json) { return beanfields::readBean<ConsumableBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    ConsumableBean copyNew() const { return *this; }

    static auto fields()
    {
        using B = ConsumableBean;
        return std::tuple(field("id", &B::id), field("title", &B::title), field("link", &B::link),
                          field("specification_id", &B::specification_id));
    }
};
