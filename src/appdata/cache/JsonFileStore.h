#pragma once
// A key-value store kept as one JSON object in one file, rewritten atomically on every change.
// A file that cannot be decoded is set aside (".unreadable") and the store starts empty, so one bad
// write never fails every later read.

#include "JsonText.h"

#include <QString>

#include <optional>

class JsonFileStore
{
public:
    explicit JsonFileStore(QString path);

    const QString &path() const { return m_path; }
    std::optional<Json> value(const std::string &key) const;
    bool set(const std::string &key, Json value);
    bool remove(const std::string &key);
    bool clear();
    std::size_t size() const { return m_values.size(); }

private:
    bool persist() const;

    QString m_path;
    Json m_values = Json::object();
};
