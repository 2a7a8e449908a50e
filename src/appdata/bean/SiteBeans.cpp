/*
 * Reads banners and the dictionary of web addresses, where plain field-by-field reading is not
 * enough. A banner accepts two spellings of one key, and the dictionary copies known entries into
 * its address members.
 */
#include "SiteBeans.h"

BannerBean BannerBean::fromJson(const Json &json)
{
    using beanfields::read;
    BannerBean banner;
    read(json, "id", banner.id);
    // The cache writes "banner_id"; reading it back as well keeps the id across a restart.
    read(json, NetJsonExtension::find(json, "bannerId") ? "bannerId" : "banner_id", banner.bannerId);
    read(json, "type", banner.type);
    read(json, "assets", banner.assets);
    read(json, "path_to", banner.path_to);
    read(json, "remark", banner.remark);
    read(json, "seq", banner.seq);
    read(json, "state", banner.state);
    return banner;
}

Json BannerBean::toJson() const
{
    using beanfields::write;
    return Json{{"id", write(id)},         {"banner_id", write(bannerId)}, {"type", write(type)},   {"assets", write(assets)},
                {"path_to", write(path_to)}, {"remark", write(remark)},     {"seq", write(seq)},     {"state", write(state)}};
}

DictBean DictBean::fromJson(const Json &json)
{
    // This fills code and values; the four addresses still hold their built-in defaults.
    DictBean dict = beanfields::readBean<DictBean>(json);
    for (const DictValueBean &entry : dict.values) {
        // An empty value must not wipe out a built-in address.
        if (entry.value.isEmpty())
            continue;
        // Names match in any letter case, and when a name occurs twice the later non-empty entry
        // wins.
        const QString name = entry.name.toLower();
        if (name == u"driver_download_url")
            dict.driverDownloadUrl = entry.value;
        else if (name == u"driver_download_url_zh_cn")
            dict.driverDownloadUrlZhCn = entry.value;
        else if (name == u"company_url")
            dict.companyUrl = entry.value;
        else if (name == u"company_url_zh_cn")
            dict.companyUrlZhCn = entry.value;
    }
    return dict;
}
