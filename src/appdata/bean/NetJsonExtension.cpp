/*
 * Reads typed values out of JSON objects whose values may be missing or of another kind, such as a
 * number sent as text. The object readers look the key up through find, test the JSON kind and
 * convert, handing text to the string parsers. For strings and numbers the nullable form does the
 * work and the plain form unwraps its result.
 */
#include "NetJsonExtension.h"

bool NetStringNullExtension::isNullOrBlank(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty();
}

std::optional<qint64> NetStringNullExtension::toNullableInt(const std::optional<QString> &text, std::optional<qint64> defaultValue)
{
    if (isNullOrBlank(text))
        return defaultValue;
    bool ok = false;
    // Cutting at the first point truncates and does not round: "12.9" gives 12. Text with nothing
    // before the point, such as ".5", fails to parse and gives the default, as does a number too
    // large for 64 bits.
    const qint64 value = text->section(QLatin1Char('.'), 0, 0).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : defaultValue;
}

qint64 NetStringNullExtension::toInt(const std::optional<QString> &text)
{
    return toNullableInt(text, 0).value_or(0);
}

std::optional<double> NetStringNullExtension::toNullableDouble(const std::optional<QString> &text, std::optional<double> defaultValue)
{
    if (isNullOrBlank(text))
        return defaultValue;
    bool ok = false;
    // The whole text must be a number in the C locale: "1.5" parses, while "1,5" gives the
    // default.
    const double value = text->trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : defaultValue;
}

double NetStringNullExtension::toDouble(const std::optional<QString> &text)
{
    return toNullableDouble(text, 0.0).value_or(0.0);
}

// The pointer refers into the given object and copies nothing, so it must not outlive that object
// or a change to it. A key holding null is still found; the typed readers then fall through to
// their default.
const Json *NetJsonExtension::find(const Json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::optional<QString> NetJsonExtension::getNullableString(const Json &object, const char *key, std::optional<QString> defaultValue)
{
    const Json *value = find(object, key);
    if (!value)
        return defaultValue;
    // Numbers are accepted as text, so an id sent as 42 reads as "42".
    if (jsontext::isInteger(*value))
        return QString::fromStdString(value->dump());
    if (value->is_number_float())
        return QString::fromStdString(jsontext::formatDouble(value->get<double>()));
    if (value->is_string())
        return jsontext::toQString(*value);
    return defaultValue;
}

QString NetJsonExtension::getString(const Json &object, const char *key, const QString &defaultValue)
{
    return getNullableString(object, key, defaultValue).value_or(defaultValue);
}

std::optional<qint64> NetJsonExtension::getNullableInt(const Json &object, const char *key, std::optional<qint64> defaultValue)
{
    const Json *value = find(object, key);
    if (!value)
        return defaultValue;
    // A JSON float is not converted: 3.7 as a number gives the default, while the text "3.7" gives
    // 3.
    if (value->is_number_integer())
        return value->get<qint64>();
    if (value->is_number_unsigned())
        return qint64(value->get<quint64>());
    if (value->is_string())
        return NetStringNullExtension::toNullableInt(jsontext::toQString(*value), defaultValue);
    return defaultValue;
}

qint64 NetJsonExtension::getInt(const Json &object, const char *key, qint64 defaultValue)
{
    return getNullableInt(object, key, defaultValue).value_or(defaultValue);
}

std::optional<double> NetJsonExtension::getNullableDouble(const Json &object, const char *key, std::optional<double> defaultValue)
{
    const Json *value = find(object, key);
    if (!value)
        return defaultValue;
    if (value->is_number())
        return value->get<double>();
    if (value->is_string())
        return NetStringNullExtension::toNullableDouble(jsontext::toQString(*value), defaultValue);
    return defaultValue;
}

double NetJsonExtension::getDouble(const Json &object, const char *key, double defaultValue)
{
    return getNullableDouble(object, key, defaultValue).value_or(defaultValue);
}

bool NetJsonExtension::getBool(const Json &object, const char *key, bool defaultValue)
{
    const Json *value = find(object, key);
    if (!value)
        return defaultValue;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_string()) {
        const QString text = jsontext::toQString(*value);
        if (text == u"true")
            return true;
        if (text == u"false")
            return false;
        // Text other than the exact lowercase words is judged as an integer: "1" is true, "0" is
        // false. Unparsable text counts as 0, so "yes" gives false even when the default is true.
        return NetStringNullExtension::toInt(text) != 0;
    }
    if (jsontext::isInteger(*value))
        return value->get<qint64>() != 0;
    return defaultValue;
}

Json NetJsonExtension::getJsonObject(const Json &object, const char *key)
{
    const Json *value = find(object, key);
    return value && value->is_object() ? *value : Json::object();
}
