#pragma once
// The label document as the editor writes and reads it: the editor's schema and the nodes, back-most
// first. A plain record; the nodes stay shared with the controller that holds them.

#include "InfiniteCanvasNode.h"
#include "entity/LabelTemplateSchema.h"

#include <QList>
#include <QString>

#include <optional>

struct LabelTemplateStorage
{
    LabelTemplateSchema schema;
    QList<CanvasNodePtr> templates;

    // {"schema": ..., "templates": [one record per node]}.
    Json toJson() const;
    // "templates" first, each element through the editor's node reader in order, then "schema".
    // Throws LabelJsonError at the first failure; nothing is kept of a document that fails.
    // `repairedElements`, when given, counts the elements read at their kind's smallest size because
    // their stored size could not be used (CvNodeHelpers::readElement).
    static LabelTemplateStorage fromJson(const Json &document, int *repairedElements = nullptr);
    // Why the document text does not read as the editor reads it on opening (text that is not
    // JSON, or the first failure of fromJson); nothing when it reads.
    static std::optional<QString> unreadable(const QString &text);
};
