/*
 * Reads and writes one language group of fonts, leaving each font entry to FontBean. Input that is
 * not an object gives an empty group.
 */
#include "FontGroupBean.h"

FontGroupBean FontGroupBean::fromJson(const Json &json)
{
    FontGroupBean group;
    if (!json.is_object())
        return group;
    if (const auto locale = json.find("locale"); locale != json.end() && locale->is_string())
        group.locale = jsontext::toQString(*locale);
    if (const auto fonts = json.find("fonts"); fonts != json.end() && fonts->is_array()) {
        for (const Json &font : *fonts) {
            if (font.is_object())
                group.fonts.append(FontBean::fromJson(font));
        }
    }
    return group;
}

Json FontGroupBean::toJson() const
{
    // Starting from an explicit array makes a group without fonts write [] and not null.
    Json fontList = Json::array();
    for (const auto &font : fonts)
        fontList.push_back(font->toJson());
    return Json{{"locale", jsontext::fromQString(locale)}, {"fonts", fontList}};
}
