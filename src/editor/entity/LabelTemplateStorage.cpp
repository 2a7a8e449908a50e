#include "LabelTemplateStorage.h"

#include "TemplateStorage.h"

Json LabelTemplateStorage::toJson() const
{
    return TemplateStorage::documentJson(schema.toJson(), templates);
}
