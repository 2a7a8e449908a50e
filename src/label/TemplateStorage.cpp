/*
 * Joins the schema and the node records into one JSON document, and rebuilds both from JSON or
 * text. fromText decodes and hands on to fromJson, where bad values are reported by throwing; the
 * catch there turns a LabelJsonError into an empty result with a message. Nodes keep their array
 * order in both directions.
 */
#include "TemplateStorage.h"

#include "ElementKeys.h"
#include "LabelJsonUtil.h"
#include "node/LabelNodeReader.h"

namespace {
// Sets the message and gives the empty result in one statement; error may be null.
std::optional<TemplateStorage> fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}
} // namespace

Json TemplateStorage::toJson() const
{
    return documentJson(schema.toJson(), nodes);
}

Json TemplateStorage::documentJson(Json schema, const QList<CanvasNodePtr> &nodes)
{
    Json templates = Json::array();
    for (const CanvasNodePtr &node : nodes)
        templates.push_back(node->toJson());
    Json json = Json::object();
    json["schema"] = std::move(schema);
    json["templates"] = std::move(templates);
    return json;
}

std::optional<TemplateStorage> TemplateStorage::fromJson(const Json &document, QString *error)
{
    try {
        LabelJsonUtil::requireObject(document, "document");
        const Json *schema = LabelJsonUtil::readObject(document, "schema");
        if (!schema)
            throw LabelJsonError("\"schema\": expected Map, found Null");
        TemplateStorage storage;
        storage.schema = TemplateSchema::fromJson(*schema);
        const auto templates = document.find("templates");
        if (templates == document.end() || !templates->is_array())
            throw LabelJsonError("\"templates\": expected List");
        ElementKeys keys;
        for (const Json &record : *templates) {
            CanvasNodePtr node = LabelNodeReader::fromJson(record);
            // When take turns the key down, the node is built again from the record that renamed
            // returns, and the first build is dropped.
            if (!keys.take(node->key()))
                node = LabelNodeReader::fromJson(keys.renamed(record));
            storage.nodes.append(std::move(node));
        }
        // Reached only when every record was read; one that throws discards the nodes built before
        // it.
        return storage;
    } catch (const LabelJsonError &failure) {
        return fail(error, QString::fromUtf8(failure.what()));
    }
}

std::optional<TemplateStorage> TemplateStorage::fromText(std::string_view text, QString *error)
{
    QString reason;
    const std::optional<Json> document = jsontext::decode(text, &reason);
    if (!document)
        return fail(error, QStringLiteral("the label document is ") + reason);
    return fromJson(*document, error);
}
