#pragma once
// The shared readers and writer of label node and schema fields. A double is read only from a
// floating-point JSON number and an integer only from an integral one; a value of the wrong type
// throws LabelJsonError naming the key. So does a number the label cannot hold: a whole number past
// the range of what it is read into, a real past what can be drawn (ImageBound::maxStoredReal).
// An absent key and null both mean "not stored".

#include "JsonText.h"
#include "LabelEnums.h"
#include "LabelJsonError.h"

#include <QDateTime>
#include <QPointF>
#include <QRgb>
#include <QSizeF>
#include <QString>

#include <concepts>
#include <cstdint>
#include <optional>
#include <utility>

class LabelJsonUtil
{
public:
    // {"width", "height"}: the object must be present; a missing width or height counts as 100.0.
    static QSizeF readSize(const Json &map, const char *key = "size");
    // {"x", "y"}: the object must be present; a missing x or y counts as 0.0.
    static QPointF readOffset(const Json &map);
    // "id"; nothing when absent (the node then takes a new key).
    static std::optional<QString> readKey(const Json &map);
    // The low 32 bits of the stored integer, else `defColor`, else opaque black.
    static QRgb readColor(const Json &map, const char *key = "color", std::optional<QRgb> defColor = std::nullopt);
    // "clip_behavior" matched ignoring case; none when absent or not a clip kind.
    static ClipBehavior readClip(const Json &map);
    // Matched ignoring case; none when absent or not a decoration.
    static NodeTextDecoration readDecoration(const Json &map, const char *key = "decoration");
    static bool readLock(const Json &map);
    static std::optional<int> readQuarterTurns(const Json &map);
    static double readAngle(const Json &map);
    // "version" parsed as a decimal integer ("003" is 3); nothing when it is not one.
    static std::optional<int> readVersion(const Json &map);

    // More milliseconds from 1970 than this is no moment: the calendar's range, 10^8 days either way.
    static constexpr std::int64_t maxEpochMs = 8'640'000'000'000'000;
    // The moment stored under `key` as whole milliseconds from 1970, in local time; nothing when
    // absent or null. This program writes nothing else: any other value, or one past maxEpochMs,
    // throws LabelJsonError.
    static std::optional<QDateTime> readMoment(const Json &map, const char *key = "date_time");

    // The value stored under the exact name; nothing for no name or an unknown one.
    template <typename E>
    static std::optional<E> readEnum(const std::optional<QString> &name)
    {
        return enumFromName<E>(name);
    }
    // The text under `key` read as an enumeration name.
    template <typename E>
    static std::optional<E> readEnumKey(const Json &map, const char *key)
    {
        return readEnum<E>(readString(map, key));
    }

    static Json sizeToJson(QSizeF size);
    // The text, or null for none.
    static Json textOrNull(const std::optional<QString> &text);

    // Typed access to one field; nothing when the key is absent or null.
    static std::optional<double> readDouble(const Json &map, const char *key);
    template <std::integral T = std::int64_t>
    static std::optional<T> readInteger(const Json &map, const char *key)
    {
        const Json *value = field(map, key);
        if (!value)
            return std::nullopt;
        return wholeNumber<T>(*value, key);
    }
    // `value`, stored under `key`, as a whole number of type T.
    template <std::integral T>
    static T wholeNumber(const Json &value, const char *key)
    {
        if (!jsontext::isInteger(value))
            typeError(key, "int", value);
        if (value.is_number_unsigned()) {
            const std::uint64_t number = value.get<std::uint64_t>();
            if (!std::in_range<T>(number))
                rangeError(key, value);
            return static_cast<T>(number);
        }
        const std::int64_t number = value.get<std::int64_t>();
        if (!std::in_range<T>(number))
            rangeError(key, value);
        return static_cast<T>(number);
    }
    static std::optional<bool> readBool(const Json &map, const char *key);
    static std::optional<QString> readString(const Json &map, const char *key);
    // The nested object, or nullptr.
    static const Json *readObject(const Json &map, const char *key);

    // Throws unless `map` is a JSON object.
    static const Json &requireObject(const Json &map, const char *what);

private:
    // The stored value, or nullptr when the key is absent or null.
    static const Json *field(const Json &map, const char *key);
    [[noreturn]] static void typeError(const char *key, const char *expected, const Json &found);
    [[noreturn]] static void rangeError(const char *key, const Json &found);
};
