/*
 * Converts between shared immutable node records and a JSON array, keeping their order both ways.
 */
#include "NodesSnapshot.h"

Json NodesSnapshot::json() const
{
    Json list = Json::array();
    for (const NodeRecord &record : records)
        list.push_back(*record);
    return list;
}

QString NodesSnapshot::text() const
{
    return jsontext::encodeToString(json());
}

std::optional<NodesSnapshot> NodesSnapshot::fromJson(const Json &list)
{
    if (!list.is_array())
        return std::nullopt;
    // An empty array gives an empty snapshot, not nothing. Each record is a fresh copy, shared
    // with no earlier state.
    NodesSnapshot snapshot;
    snapshot.records.reserve(static_cast<qsizetype>(list.size()));
    for (const Json &record : list)
        snapshot.records.append(std::make_shared<const Json>(record));
    return snapshot;
}
