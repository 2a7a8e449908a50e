#pragma once
// The lenient readers through which every service record reads its keys: a missing key or a value
// of another JSON kind gives the default and never fails.

#include "JsonText.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class NetStringNullExtension
{
public:
    static bool isNullOrBlank(const std::optional<QString> &text);
    // Null or blank → the default; else the part before the first "." as a decimal integer.
    static std::optional<qint64> toNullableInt(const std::optional<QString> &text, std::optional<qint64> defaultValue = std::nullopt);
    static qint64 toInt(const std::optional<QString> &text);
    static std::optional<double> toNullableDouble(const std::optional<QString> &text,
                                                  std::optional<double> defaultValue = std::nullopt);
    static double toDouble(const std::optional<QString> &text);
};

class NetJsonExtension
{
public:
    static QString getString(const Json &object, const char *key, const QString &defaultValue = QString());
    static std::optional<QString> getNullableString(const Json &object, const char *key,
                                                    std::optional<QString> defaultValue = std::nullopt);
    static qint64 getInt(const Json &object, const char *key, qint64 defaultValue = 0);
    static std::optional<qint64> getNullableInt(const Json &object, const char *key, std::optional<qint64> defaultValue = std::nullopt);
    static double getDouble(const Json &object, const char *key, double defaultValue = 0);
    static std::optional<double> getNullableDouble(const Json &object, const char *key,
                                                   std::optional<double> defaultValue = std::nullopt);
    static bool getBool(const Json &object, const char *key, bool defaultValue = false);
    static Json getJsonObject(const Json &object, const char *key);

    template<class T>
    static QList<T> getList(const Json &object, const char *key, const std::function<T(const Json &)> &mapper)
    {
        return getNullableList(object, key, mapper).value_or(QList<T>());
    }

    template<class T>
    static std::optional<QList<T>> getNullableList(const Json &object, const char *key, const std::function<T(const Json &)> &mapper)
    {
        const Json *value = find(object, key);
        if (!value || !value->is_array())
            return std::nullopt;
        QList<T> list;
        for (const Json &element : *value)
            list.append(mapper(element));
        return list;
    }

    // The value under the key, or nothing when the object is none or lacks the key.
    static const Json *find(const Json &object, const char *key);
};

class NetJson
{
public:
    template<class T>
    static QList<T> getList(const Json &value, const std::function<T(const Json &)> &mapper)
    {
        QList<T> list;
        if (!value.is_array())
            return list;
        for (const Json &element : value)
            list.append(mapper(element));
        return list;
    }
};
