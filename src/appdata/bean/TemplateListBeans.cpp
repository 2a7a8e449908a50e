/*
 * Turns service replies into pages of templates and into label shapes with their sizes. The
 * templates of both lists go through serviceTemplate, which throws BeanReadError for an element
 * that is not an object.
 */
#include "TemplateListBeans.h"

namespace {

TemplateBean serviceTemplate(const Json &value)
{
    if (!value.is_object())
        throw BeanReadError(std::string("a template is ") + jsontext::kindName(value) + ", not an object");
    return TemplateBean::fromServiceJson(value);
}

} // namespace

TemplatePageBean TemplatePageBean::fromJson(const Json &json)
{
    TemplatePageBean page;
    beanfields::read(json, "page", page.page);
    beanfields::read(json, "page_size", page.page_size);
    beanfields::read(json, "total_row", page.total_row);
    beanfields::read(json, "total_page", page.total_page);
    page.list = NetJsonExtension::getList<TemplateBean>(json, "list", &serviceTemplate);
    return page;
}

Json TemplatePageBean::toJson() const
{
    return Json{{"page", page}, {"page_size", page_size}, {"total_row", total_row}, {"total_page", total_page},
                {"list", beanfields::write(list)}};
}

ShapeBean ShapeBean::fromJson(const Json &json)
{
    // Read field by field although fields() exists, so that the specifications pass through
    // serviceTemplate and come in without local state.
    ShapeBean shape;
    beanfields::read(json, "code", shape.code);
    shape.specifications = NetJsonExtension::getList<TemplateBean>(json, "specifications", &serviceTemplate);
    return shape;
}
