/*
 * Turns a label document into nodes plus schema and back. Checking a text takes the same path as
 * reading it: unreadable decodes the text and runs fromJson only for its exceptions, dropping the
 * result.
 */
#include "LabelTemplateStorage.h"

#include "ElementKeys.h"
#include "JsonText.h"
#include "LabelJsonUtil.h"
#include "TemplateStorage.h"
#include "views/nodes/CvNodeHelpers.h"

std::optional<QString> LabelTemplateStorage::unreadable(const QString &text)
{
    QString reason;
    const std::optional<Json> document = jsontext::decode(text, &reason);
    if (!document)
        return QStringLiteral("the label document is ") + reason;
    try {
        fromJson(*document);
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    }
    return std::nullopt;
}

Json LabelTemplateStorage::toJson() const
{
    return TemplateStorage::documentJson(schema.toJson(), templates);
}

LabelTemplateStorage LabelTemplateStorage::fromJson(const Json &document, int *repairedElements)
{
    LabelJsonUtil::requireObject(document, "document");
    const auto templates = document.find("templates");
    if (templates == document.end() || !templates->is_array())
        throw LabelJsonError("\"templates\": expected List, found "
                             + std::string(templates == document.end() ? "Null" : jsontext::kindName(*templates)));
    LabelTemplateStorage storage;
    storage.templates.reserve(static_cast<qsizetype>(templates->size()));
    int repaired = 0;
    ElementKeys keys;
    for (const Json &record : *templates) {
        CvNodeHelpers::ReadElement element = CvNodeHelpers::readElement(record);
        // When `keys` refuses the node's key, the record is read again from the copy that renamed
        // gives. The node and its repaired flag then both come from this second read, so an
        // element counts at most once.
        if (!keys.take(element.node->key()))
            element = CvNodeHelpers::readElement(keys.renamed(record));
        repaired += element.repaired ? 1 : 0;
        storage.templates.append(std::move(element.node));
    }
    // Looked up after the elements, so a document with a bad element and no schema reports the
    // element.
    const Json *schema = LabelJsonUtil::readObject(document, "schema");
    if (!schema)
        throw LabelJsonError("\"schema\": expected Map, found Null");
    storage.schema = LabelTemplateSchema::fromJson(*schema);
    // Written only once everything has been read, so a throw leaves the caller's count as it was.
    if (repairedElements)
        *repairedElements = repaired;
    return storage;
}
