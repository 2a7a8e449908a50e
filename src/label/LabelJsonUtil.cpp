/*
 * Turns fields of a parsed JSON record into typed values, or throws LabelJsonError at the first
 * value the format does not allow. The typed readers look their key up through field, which folds
 * an absent key and null into one empty answer, then check the JSON type and convert. Readers such
 * as readClip, readLock and readAngle sit on top and put a default in place of an empty answer. A
 * default covers only what was not stored: a value of the wrong type still throws.
 */
#include "LabelJsonUtil.h"

#include "ImageBound.h"

#include <string>
#include <string_view>

void LabelJsonUtil::typeError(const char *key, const char *expected, const Json &found)
{
    throw LabelJsonError(std::string("\"") + key + "\": expected " + expected + ", found "
                         + jsontext::kindName(found));
}

void LabelJsonUtil::rangeError(const char *key, const Json &found)
{
    throw LabelJsonError(std::string("\"") + key + "\": " + jsontext::encode(found) + " is out of range");
}

// The pointer leads into `map` itself, so it holds only while `map` lives unchanged.
const Json *LabelJsonUtil::field(const Json &map, const char *key)
{
    // Without this check a list or a text in a record's place could pass for a record with no
    // fields. The error names the key being looked up, not the record.
    requireObject(map, key);
    // A record's keys are searched one by one: as a view the key's length is taken once and most
    // keys are passed over on their length alone.
    const auto it = map.find(std::string_view(key));
    if (it == map.end() || it->is_null())
        return nullptr;
    return &*it;
}

const Json &LabelJsonUtil::requireObject(const Json &map, const char *what)
{
    if (!map.is_object())
        typeError(what, "Map", map);
    return map;
}

std::optional<double> LabelJsonUtil::readDouble(const Json &map, const char *key)
{
    const Json *value = field(map, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number_float())
        typeError(key, "double", *value);
    // The type is checked first: a stored 5 fails as a type error, and only a real such as 5.0
    // gets as far as the range.
    if (!ImageBound::holdsStoredReal(value->get<double>()))
        rangeError(key, *value);
    return value->get<double>();
}

std::optional<bool> LabelJsonUtil::readBool(const Json &map, const char *key)
{
    const Json *value = field(map, key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        typeError(key, "bool", *value);
    return value->get<bool>();
}

std::optional<QString> LabelJsonUtil::readString(const Json &map, const char *key)
{
    const Json *value = field(map, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        typeError(key, "String", *value);
    return jsontext::toQString(*value);
}

const Json *LabelJsonUtil::readObject(const Json &map, const char *key)
{
    const Json *value = field(map, key);
    if (value && !value->is_object())
        typeError(key, "Map", *value);
    return value;
}

QSizeF LabelJsonUtil::readSize(const Json &map, const char *key)
{
    const Json *size = readObject(map, key);
    // Absent and null both arrive as nullptr, so the error gets a null value to report as found.
    // typeError does not return, which keeps the dereference below valid.
    if (!size)
        typeError(key, "Map", Json());
    return {readDouble(*size, "width").value_or(100.0), readDouble(*size, "height").value_or(100.0)};
}

QPointF LabelJsonUtil::readOffset(const Json &map)
{
    const Json *offset = readObject(map, "offset");
    if (!offset)
        typeError("offset", "Map", Json());
    return {readDouble(*offset, "x").value_or(0.0), readDouble(*offset, "y").value_or(0.0)};
}

std::optional<QString> LabelJsonUtil::readKey(const Json &map)
{
    return readString(map, "id");
}

QRgb LabelJsonUtil::readColor(const Json &map, const char *key, std::optional<QRgb> defColor)
{
    // The mask keeps the low 32 bits whatever the sign: -65536 and 4294901760 both give
    // 0xFFFF0000, opaque red.
    if (const std::optional<std::int64_t> stored = readInteger(map, key))
        return static_cast<QRgb>(static_cast<std::uint64_t>(*stored) & 0xFFFFFFFFu);
    return defColor.value_or(0xFF000000u);
}

ClipBehavior LabelJsonUtil::readClip(const Json &map)
{
    const QString name = readString(map, "clip_behavior").value_or(QStringLiteral("none"));
    // An unknown name falls back to none, but a value that is not text has already thrown in
    // readString.
    return enumFromNameIgnoringCase<ClipBehavior>(name).value_or(ClipBehavior::None);
}

NodeTextDecoration LabelJsonUtil::readDecoration(const Json &map, const char *key)
{
    const QString name = readString(map, key).value_or(QStringLiteral("none"));
    return enumFromNameIgnoringCase<NodeTextDecoration>(name).value_or(NodeTextDecoration::None);
}

bool LabelJsonUtil::readLock(const Json &map)
{
    return readBool(map, "lock").value_or(false);
}

std::optional<int> LabelJsonUtil::readQuarterTurns(const Json &map)
{
    const std::optional<std::int64_t> turns = readInteger(map, "quarter_turns");
    if (!turns)
        return std::nullopt;
    return static_cast<int>(*turns);
}

double LabelJsonUtil::readAngle(const Json &map)
{
    return readDouble(map, "angle").value_or(0.0);
}

std::optional<int> LabelJsonUtil::readVersion(const Json &map)
{
    const std::optional<QString> text = readString(map, "version");
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int version = text->toInt(&ok, 10);
    // Text that is no whole number, such as "1.2", gives nothing instead of an error; a version
    // stored as a JSON number throws in readString.
    if (!ok)
        return std::nullopt;
    return version;
}

std::optional<QDateTime> LabelJsonUtil::readMoment(const Json &map, const char *key)
{
    const Json *value = field(map, key);
    if (!value)
        return std::nullopt;
    // An unsigned value is compared as unsigned: 18446744073709551615 taken as signed would become
    // -1 and pass both bounds.
    const bool inRange = jsontext::isInteger(*value)
                         && (value->is_number_unsigned()
                                 ? value->get<std::uint64_t>() <= std::uint64_t(maxEpochMs)
                                 : value->get<std::int64_t>() >= -maxEpochMs && value->get<std::int64_t>() <= maxEpochMs);
    if (!inRange)
        throw LabelJsonError(std::string("\"") + key + "\": " + jsontext::encode(*value) + " milliseconds is no moment");
    return QDateTime::fromMSecsSinceEpoch(value->get<std::int64_t>());
}

Json LabelJsonUtil::sizeToJson(QSizeF size)
{
    return jsontext::pairOf("width", size.width(), "height", size.height());
}

Json LabelJsonUtil::textOrNull(const std::optional<QString> &text)
{
    return text ? jsontext::fromQString(*text) : Json();
}
