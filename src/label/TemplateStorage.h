#pragma once
// The stored label document: the schema and the node list, back-most node first. A plain record
// built when a document is written or read; the nodes stay shared with whoever holds them.

#include "InfiniteCanvasNode.h"
#include "TemplateSchema.h"

#include <QList>

#include <optional>
#include <string_view>

struct TemplateStorage
{
    TemplateSchema schema;
    QList<CanvasNodePtr> nodes;

    // {"schema": ..., "templates": [one record per node]}.
    Json toJson() const;
    // The same document from a schema's record, for stores whose schema carries more keys.
    static Json documentJson(Json schema, const QList<CanvasNodePtr> &nodes);
    std::string toText() const { return jsontext::encode(toJson()); }

    // Reads a whole document; on failure nothing, with the reason in `error` (the first wrongly
    // typed value, or text that is not JSON). Nodes are built by LabelNodeReader.
    static std::optional<TemplateStorage> fromJson(const Json &document, QString *error = nullptr);
    static std::optional<TemplateStorage> fromText(std::string_view text, QString *error = nullptr);
};
