#pragma once
// Records kept as JSON in the settings store and the list files, read back one by one.

#include "BeanFields.h"
#include "JsonText.h"

#include <QDebug>
#include <QList>

#include <optional>
#include <vector>

namespace storedrecords {

// The JSON objects of a stored list; anything that is not a list of objects reads as none of it.
inline std::vector<Json> objectElements(const std::optional<Json> &value)
{
    std::vector<Json> records;
    if (!value || !value->is_array())
        return records;
    for (const Json &item : *value) {
        if (item.is_object())
            records.push_back(item);
    }
    return records;
}

inline Json toArray(const std::vector<Json> &records)
{
    Json list = Json::array();
    for (const Json &record : records)
        list.push_back(record);
    return list;
}

// A cached record that its reader refuses is left out, so one damaged entry costs only itself.
template<class T>
QList<T> recordsOf(const std::vector<Json> &objects)
{
    QList<T> records;
    for (const Json &object : objects) {
        try {
            records.append(T::fromJson(object));
        } catch (const BeanReadError &error) {
            qWarning() << "a cached record cannot be read:" << error.what();
        }
    }
    return records;
}

template<class T>
std::optional<T> recordOf(const std::optional<Json> &object)
{
    const QList<T> records = recordsOf<T>(object ? std::vector<Json>{*object} : std::vector<Json>());
    return records.isEmpty() ? std::nullopt : std::optional<T>(records.first());
}

template<class T>
std::vector<Json> objectsOf(const QList<T> &records)
{
    std::vector<Json> objects;
    objects.reserve(records.size());
    for (const T &record : records)
        objects.push_back(record.toJson());
    return objects;
}

} // namespace storedrecords
