#pragma once
// One state of the undo history: the record of every node, in drawing order. States share the
// records they hold alike, so a step writes the records of the nodes it changed and no others, and
// nothing is written out as text and read back on the way.

#include "JsonText.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

using NodeRecord = std::shared_ptr<const Json>;

struct NodesSnapshot
{
    QList<NodeRecord> records;

    // The records as one JSON list, and as its text.
    Json json() const;
    QString text() const;
    // Nothing when `list` is not a JSON list.
    static std::optional<NodesSnapshot> fromJson(const Json &list);
};
