/*
 * Builds fonts from the service's JSON records and writes them back as JSON. The base record holds
 * the name and locale, while the other keys are answered from the kept Service.
 */
#include "FontBean.h"

#include "NetJsonExtension.h"
#include "SafeFileName.h"

// The base is initialised before _service, so name and locale are copied out before the argument
// is moved from.
FontBean::FontBean(Service service)
    : LvFontFamily(Fields{.fontFamily = QString(), .name = service.name, .locale = service.locale}),
      _service(std::move(service))
{
}

std::shared_ptr<FontBean> FontBean::fromJson(const Json &map)
{
    return std::make_shared<FontBean>(Service{
        .id = NetJsonExtension::getString(map, "id"),
        .name = NetJsonExtension::getString(map, "name"),
        .link = NetJsonExtension::getString(map, "link"),
        .locale = NetJsonExtension::getNullableString(map, "locale"),
        .coverNormal = NetJsonExtension::getString(map, "cover_normal"),
        .coverDownloaded = NetJsonExtension::getString(map, "cover_downloaded"),
        .coverChosen = NetJsonExtension::getString(map, "cover_chosen"),
    });
}

std::optional<QString> FontBean::fileName() const
{
    return SafeFileName::lastSegment(_service.link);
}

Json FontBean::toJson() const
{
    // The base writes its keys first; an assignment below replaces the value of a key the base has
    // already written.
    Json json = LvFontFamily::toJson();
    json["link"] = jsontext::fromQString(_service.link);
    // A font without a locale gets an explicit null, so the key is present either way.
    json["locale"] = locale() ? jsontext::fromQString(*locale()) : Json();
    json["id"] = jsontext::fromQString(_service.id);
    json["cover_normal"] = jsontext::fromQString(_service.coverNormal);
    json["cover_downloaded"] = jsontext::fromQString(_service.coverDownloaded);
    json["cover_chosen"] = jsontext::fromQString(_service.coverChosen);
    return json;
}
