#pragma once
// The one reader and writer behind every service record. A record lists its keys once, in their
// order, as (key, member) pairs; reading starts from the record's defaults and reads each key
// through the lenient readers, so a missing or ill-typed value keeps the default. A record needs an
// object to be read from: a list element, or the whole reply of the service, of another kind fails
// by throwing BeanReadError, which the service client turns into an empty result. So does a number
// the record cannot hold, which no default may stand for: a whole number past the range of its
// field, a real past what can be drawn (ImageBound::maxStoredReal). A file holding one is
// unreadable, never opened with the number wrapped or lost, nor written back so.

#include "ImageBound.h"
#include "JsonText.h"
#include "NetJsonExtension.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>

class BeanReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

template<class Bean, class Value>
struct BeanField
{
    const char *key;
    Value Bean::*member;
};

template<class Bean, class Value>
constexpr BeanField<Bean, Value> field(const char *key, Value Bean::*member)
{
    return {key, member};
}

template<class T>
concept JsonBean = requires(const Json &json, const T &bean) {
    { T::fromJson(json) } -> std::same_as<T>;
    { bean.toJson() } -> std::same_as<Json>;
};

// A record read from a JSON object as a whole (a list of records is no such record).
template<class T>
concept ObjectRecord = requires(const Json &json) {
    { T::fromJson(json) } -> std::same_as<T>;
};

namespace beanfields {

// Defaults in place of the whole record would pass for a real answer: refuse anything but an object.
inline void requireObject(const Json &value, const char *what = "a record")
{
    if (!value.is_object())
        throw BeanReadError(std::string(what) + " is " + jsontext::kindName(value) + ", not an object");
}

inline void read(const Json &object, const char *key, QString &value)
{
    value = NetJsonExtension::getString(object, key, value);
}

inline void read(const Json &object, const char *key, std::optional<QString> &value)
{
    value = NetJsonExtension::getNullableString(object, key, value);
}

[[noreturn]] inline void outOfRange(const char *key, const std::string &number)
{
    throw BeanReadError(std::string("\"") + key + "\": " + number + " is out of range");
}

template<std::integral T>
void readWhole(const Json &object, const char *key, T &value)
{
    const Json *stored = NetJsonExtension::find(object, key);
    if (stored && stored->is_number_unsigned() && !std::in_range<T>(stored->get<quint64>()))
        outOfRange(key, jsontext::encode(*stored));
    const qint64 number = NetJsonExtension::getInt(object, key, value);
    if (!std::in_range<T>(number))
        outOfRange(key, std::to_string(number));
    value = T(number);
}

inline void read(const Json &object, const char *key, int &value)
{
    readWhole(object, key, value);
}

inline void read(const Json &object, const char *key, qint64 &value)
{
    readWhole(object, key, value);
}

inline void read(const Json &object, const char *key, double &value)
{
    const double number = NetJsonExtension::getDouble(object, key, value);
    if (!ImageBound::holdsStoredReal(number))
        outOfRange(key, jsontext::formatDouble(number));
    value = number;
}

inline void read(const Json &object, const char *key, bool &value)
{
    value = NetJsonExtension::getBool(object, key, value);
}

template<JsonBean T>
void read(const Json &object, const char *key, T &value)
{
    value = T::fromJson(NetJsonExtension::getJsonObject(object, key));
}

// The elements of a list of records must be objects; anything else fails the whole reading.
template<JsonBean T>
T element(const Json &value)
{
    requireObject(value, "a list element");
    return T::fromJson(value);
}

template<JsonBean T>
void read(const Json &object, const char *key, QList<T> &value)
{
    value = NetJsonExtension::getList<T>(object, key, &element<T>);
}

inline QString textElement(const Json &value)
{
    if (!value.is_string())
        throw BeanReadError(std::string("a list element is ") + jsontext::kindName(value) + ", not a text");
    return jsontext::toQString(value);
}

inline void read(const Json &object, const char *key, QStringList &value)
{
    value = NetJsonExtension::getList<QString>(object, key, &textElement);
}

inline Json write(const QString &value) { return jsontext::fromQString(value); }
inline Json write(const std::optional<QString> &value) { return value ? write(*value) : Json(nullptr); }
inline Json write(int value) { return value; }
inline Json write(qint64 value) { return value; }
inline Json write(double value) { return value; }
inline Json write(bool value) { return value; }

template<JsonBean T>
Json write(const T &value)
{
    return value.toJson();
}

template<class T>
Json write(const QList<T> &values)
{
    Json list = Json::array();
    for (const T &value : values)
        list.push_back(write(value));
    return list;
}

// Reads every key of the record's field table into `bean`, which holds the defaults.
template<class Bean>
Bean readBean(const Json &object, Bean bean = Bean())
{
    std::apply([&](const auto &...fields) { (read(object, fields.key, bean.*(fields.member)), ...); }, Bean::fields());
    return bean;
}

template<class Bean>
Json writeBean(const Bean &bean)
{
    Json object = Json::object();
    std::apply([&](const auto &...fields) { ((object[fields.key] = write(bean.*(fields.member))), ...); }, Bean::fields());
    return object;
}

template<class T>
QList<T> copyAll(const QList<T> &values)
{
    QList<T> copies;
    copies.reserve(values.size());
    for (const T &value : values)
        copies.append(value.copyNew());
    return copies;
}

// Texts joined with "," and split back; the empty text is the empty list.
QString joinList(const QStringList &texts);
QStringList stringToList(const QString &text);

} // namespace beanfields
