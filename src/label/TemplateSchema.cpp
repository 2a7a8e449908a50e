/*
 * Turns the label settings into a JSON object and back under the same keys. Writing gives each
 * field its key even when it holds nothing, while reading puts a default where a reader yields no
 * value. Only the size has no fallback here.
 */
#include "TemplateSchema.h"

#include "LabelJsonUtil.h"

Json TemplateSchema::toJson() const
{
    Json json = Json::object();
    json["size"] = LabelJsonUtil::sizeToJson(size);
    json["scale"] = scale;
    json["circular"] = circular;
    json["quarter_turns"] = quarterTurns;
    json["background_image"] = backgroundImage ? backgroundImage->toJson() : Json();
    json["background_color"] = static_cast<std::uint32_t>(backgroundColor);
    json["version"] = LabelJsonUtil::textOrNull(version);
    // An unset device is stored as Windows, so unset and Windows look the same in the document.
    json["device"] = jsontext::fromQString(storedName(device.value_or(TargetPlatform::Windows)));
    return json;
}

TemplateSchema TemplateSchema::fromJson(const Json &map)
{
    LabelJsonUtil::requireObject(map, "schema");
    TemplateSchema schema;
    schema.size = LabelJsonUtil::readSize(map);
    schema.scale = LabelJsonUtil::readDouble(map, "scale").value_or(3.0);
    schema.circular = LabelJsonUtil::readBool(map, "circular").value_or(false);
    schema.quarterTurns = LabelJsonUtil::readQuarterTurns(map).value_or(0);
    if (const Json *image = LabelJsonUtil::readObject(map, "background_image"))
        schema.backgroundImage = LvImage::fromJson(*image);
    schema.backgroundColor = LabelJsonUtil::readColor(map, "background_color", 0xFFFFFFFF);
    schema.device = LabelJsonUtil::readEnumKey<TargetPlatform>(map, "device");
    // A version that reads as nothing becomes 003, so a schema read here is never without one.
    schema.version = LabelJsonUtil::readString(map, "version").value_or(QStringLiteral("003"));
    return schema;
}
