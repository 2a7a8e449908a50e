#pragma once
// Lists of templates the service sends: a page of templates, and the label sizes offered for a
// label shape. Their templates are read as the service's, so they never carry local state.

#include "TemplateBean.h"

struct TemplatePageBean
{
    int page = 0;
    int page_size = 0;
    int total_row = 0;
    int total_page = 0;
    QList<TemplateBean> list;

    static TemplatePageBean fromJson(const Json &json);
    Json toJson() const;
};

struct ShapeBean
{
    QString code;
    QList<TemplateBean> specifications; // the label sizes offered for the shape

    static ShapeBean fromJson(const Json &json);
    Json toJson() const { return beanfields::writeBean(*this); }
    static auto fields() { return std::tuple(field("code", &ShapeBean::code), field("specifications", &ShapeBean::specifications)); }
};

// A template size made by the application.
struct SizeBean
{
    double width = 0.0;  // mm
    double height = 0.0; // mm
    double width_inch = 0.0;
    double height_inch = 0.0;

    static SizeBean fromJson(const Json &json) { return beanfields::readBean<SizeBean>(json); }
    Json toJson() const { return beanfields::writeBean(*this); }
    static auto fields()
    {
        using B = SizeBean;
        return std::tuple(field("width", &B::width), field("height", &B::height), field("width_inch", &B::width_inch),
                          field("height_inch", &B::height_inch));
    }
};
