#include "LabelTemplateStorage.h"

#include "LabelJsonUtil.h"
#include "TemplateStorage.h"
#include "views/nodes/CvNodeHelpers.h"

Json LabelTemplateStorage::toJson() const
{
    return TemplateStorage::documentJson(schema.toJson(), templates);
}

LabelTemplateStorage LabelTemplateStorage::fromJson(const Json &document)
{
    LabelJsonUtil::requireObject(document, "document");
    const auto templates = document.find("templates");
    if (templates == document.end() || !templates->is_array())
        throw LabelJsonError("\"templates\": expected List, found "
                             + std::string(templates == document.end() ? "Null" : jsontext::kindName(*templates)));
    LabelTemplateStorage storage;
    storage.templates.reserve(static_cast<qsizetype>(templates->size()));
    for (const Json &record : *templates)
        storage.templates.append(CvNodeHelpers::fromJson(record));
    const Json *schema = LabelJsonUtil::readObject(document, "schema");
    if (!schema)
        throw LabelJsonError("\"schema\": expected Map, found Null");
    storage.schema = LabelTemplateSchema::fromJson(*schema);
    return storage;
}
