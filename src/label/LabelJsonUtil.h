#pragma once
// The shared readers and writer of label node and schema fields. A double is read only from a
// floating-point JSON number and an integer only from an integral one; a value of the wrong type
// throws LabelJsonError naming the key. An absent key and null both mean "not stored".

#include "JsonText.h"
#include "LabelEnums.h"
#include "LabelJsonError.h"

#include <QPointF>
#include <QRgb>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <optional>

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
    static std::optional<std::int64_t> readInteger(const Json &map, const char *key);
    static std::optional<bool> readBool(const Json &map, const char *key);
    static std::optional<QString> readString(const Json &map, const char *key);
    // The nested object, or nullptr.
    static const Json *readObject(const Json &map, const char *key);

    // Throws unless `map` is a JSON object.
    static const Json &requireObject(const Json &map, const char *what);
};
