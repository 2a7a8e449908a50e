/*
 * Converts the label settings to and from JSON. Writing extends the base schema's object with four
 * keys. Reading fills a fresh record field by field under two policies: the size and scale must be
 * usable or the read throws, while a key fetched through lenient counts as absent when its type
 * does not fit.
 */
#include "LabelTemplateSchema.h"

#include "LabelJsonUtil.h"

#include <string>

namespace {

// The key's value when it is present and passes `test`; anything else counts as not stored.
const Json *lenient(const Json &map, const char *key, bool (*test)(const Json &))
{
    // The result points into `map`, so it is good only while `map` lives unchanged.
    const auto it = map.find(key);
    return it != map.end() && test(*it) ? &*it : nullptr;
}

bool isObject(const Json &value) { return value.is_object(); }
bool isInteger(const Json &value) { return jsontext::isInteger(value); }
bool isReal(const Json &value) { return value.is_number_float(); }

void requireAboveZero(double value, const char *what)
{
    // Written as a negation so that NaN fails too: NaN > 0 is false, hence the throw.
    if (!(value > 0))
        throw LabelJsonError(std::string(what) + " must be above zero, found " + QString::number(value).toStdString());
}

} // namespace

Json LabelTemplateSchema::toJson() const
{
    Json json = TemplateSchema::toJson();
    // An empty optional becomes a JSON null, so the key is present even without a value.
    json["column_count"] = columnCount ? Json(*columnCount) : Json();
    json["column_spacing"] = columnSpacing ? Json(*columnSpacing) : Json();
    json["template_shape_id"] = LabelJsonUtil::textOrNull(templateShapeId);
    json["title"] = LabelJsonUtil::textOrNull(title);
    return json;
}

LabelTemplateSchema LabelTemplateSchema::fromJson(const Json &map)
{
    LabelJsonUtil::requireObject(map, "schema");
    LabelTemplateSchema schema;
    schema.size = LabelJsonUtil::readSize(map);
    requireAboveZero(schema.size.width(), "\"size\": width");
    requireAboveZero(schema.size.height(), "\"size\": height");
    // The 1.0 stands in only when readDouble yields nothing; a stored 0 reaches the check below
    // and throws.
    schema.scale = LabelJsonUtil::readDouble(map, "scale").value_or(1.0);
    requireAboveZero(schema.scale, "\"scale\"");
    schema.circular = LabelJsonUtil::readBool(map, "circular").value_or(false);
    schema.quarterTurns = LabelJsonUtil::readQuarterTurns(map).value_or(0);
    // A background stored as text is no object, so the label reads without a picture instead of
    // failing.
    const Json *image = lenient(map, "background_image", isObject);
    schema.backgroundImage = image ? LvImage::fromJson(*image) : nullptr;
    schema.backgroundColor = lenient(map, "background_color", isInteger)
                                 ? LabelJsonUtil::readColor(map, "background_color")
                                 : 0xFFFFFFFF;
    schema.version = LabelJsonUtil::readString(map, "version");
    schema.device = LabelJsonUtil::readEnumKey<TargetPlatform>(map, "device");
    if (lenient(map, "column_count", isInteger)) {
        schema.columnCount = LabelJsonUtil::readInteger<int>(map, "column_count");
        // Zero comes with a record that names no count; below zero is none this program writes.
        if (*schema.columnCount < 0)
            throw LabelJsonError("\"column_count\": " + std::to_string(*schema.columnCount) + " is out of range");
    }
    // toJson writes a double, which reads back as a real number; an integer 2 here leaves the
    // spacing unset.
    if (lenient(map, "column_spacing", isReal))
        schema.columnSpacing = LabelJsonUtil::readDouble(map, "column_spacing");
    schema.templateShapeId = LabelJsonUtil::readString(map, "template_shape_id");
    schema.title = LabelJsonUtil::readString(map, "title");
    return schema;
}
