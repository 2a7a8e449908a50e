#include "FakeDemo.h"

#include <QDir>
#include <QFile>

namespace {

std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("demo data: cannot read %s", qPrintable(path));
        return std::nullopt;
    }
    return file.readAll();
}

struct DemoLabel
{
    const char *name;
    const char *title;
    double width;
    double height;
};

constexpr DemoLabel demoLabels[] = {
    {"frames", "Shelf frames", 150.0, 90.0},
    {"blank", "Blank 50 x 30", 50.0, 30.0},
};

struct DemoBanner
{
    const char *name;
    const char *link;
};

constexpr DemoBanner demoBanners[] = {
    {"welcome", "https://www.vellora.com"},
    {"scenes", "https://www.vellora.com/templates"},
    {"cloud", "https://www.vellora.com/cloud"},
};

Json demoUser()
{
    return {{"id", "10086"},
            {"name", "demo"},
            {"email", "demo@vellora.test"},
            {"profile", {{"nickname", "Demo user"}, {"avatar", ""}, {"gender", "UNKNOWN"}}},
            {"access", {{"backend", Json::array()}, {"frontend", Json::array()}}}};
}

Json publicLibrary(const FakeService &service, const Json &classifications)
{
    // The first scene of the classification tree, so the library's first page lists these.
    Json scene = Json::array();
    if (classifications.is_array() && !classifications.empty()) {
        const Json &first = classifications.front();
        const Json &children = first.value("children", Json::array());
        const Json &leaf = children.is_array() && !children.empty() ? children.front() : first;
        scene.push_back({{"id", leaf.value("id", "")}, {"name", leaf.value("name", "")}});
    }
    Json list = Json::array();
    for (const DemoLabel &label : demoLabels) {
        const std::string base = service.baseUrl().toStdString();
        list.push_back({{"id", std::string("demo-") + label.name},
                        {"title", label.title},
                        {"width", label.width},
                        {"height", label.height},
                        {"type", 0},
                        {"shape", "RECTANGLE"},
                        {"visibility", "PUBLIC"},
                        {"link", base + "/files/labels/" + label.name + ".json"},
                        {"cover", base + "/files/covers/" + label.name + ".png"},
                        {"classifications", scene}});
    }
    return Json{{"total", list.size()}, {"list", list}};
}

} // namespace

bool scriptDemoData(FakeService &service, const QString &sourceFolder)
{
    const QString beans = sourceFolder + QStringLiteral("/assets/beans/");
    const QString demo = sourceFolder + QStringLiteral("/tests/support/demo/");
    const struct
    {
        const char *path;
        const char *file;
    } lists[] = {
        {"/api/v1/classification/structures", "classification_structures.json"},
        {"/api/v1/specification/shapes", "template_shapes.json"},
        {"/api/v1/icon/gather", "template_icons.json"},
        {"/api/v1/font/group", "font_groups.json"},
        {"/api/v1/device/structure", "device_config.json"},
        {"/api/v1/areas/countries", "phone_country.json"},
        {"/api/v1/areas/list", "area.json"},
        {"/api/v1/tutorial/inspect", "course_mine.json"},
    };
    Json classifications;
    for (const auto &list : lists) {
        const std::optional<QByteArray> bytes = readFile(beans + QLatin1String(list.file));
        const std::optional<Json> data = bytes ? jsontext::decode(std::string_view(bytes->constData(), size_t(bytes->size())))
                                               : std::nullopt;
        if (!data)
            return false;
        if (QLatin1String(list.file) == QLatin1String("classification_structures.json"))
            classifications = *data;
        service.reply(QStringLiteral("GET"), QLatin1String(list.path), FakeReply::envelope(*data));
    }

    for (const DemoLabel &label : demoLabels) {
        const QString name = QLatin1String(label.name);
        const std::optional<QByteArray> document = readFile(demo + QStringLiteral("labels/") + name + QStringLiteral(".json"));
        const std::optional<QByteArray> cover = readFile(demo + QStringLiteral("covers/") + name + QStringLiteral(".png"));
        if (!document || !cover)
            return false;
        service.serveFile(QStringLiteral("/files/labels/") + name + QStringLiteral(".json"), *document, "application/json");
        service.serveFile(QStringLiteral("/files/covers/") + name + QStringLiteral(".png"), *cover, "image/png");
    }
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/template/query"),
                  FakeReply::envelope(publicLibrary(service, classifications)));

    Json banners = Json::array();
    for (const DemoBanner &banner : demoBanners) {
        const QString file = QLatin1String(banner.name) + QStringLiteral(".png");
        const std::optional<QByteArray> picture = readFile(demo + QStringLiteral("banners/") + file);
        if (!picture)
            return false;
        service.serveFile(QStringLiteral("/files/banners/") + file, *picture, "image/png");
        banners.push_back({{"id", std::string("demo-banner-") + banner.name},
                           {"bannerId", std::string("demo-banner-") + banner.name},
                           {"type", "IMAGE"},
                           {"assets", service.baseUrl().toStdString() + "/files/banners/" + file.toStdString()},
                           {"path_to", banner.link},
                           {"remark", banner.name},
                           {"seq", banners.size() + 1},
                           {"state", "SHOW"}});
    }
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/banner/show"), FakeReply::envelope(banners));

    // Any account name with any password or code signs in as the demo user.
    const Json user = demoUser();
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/user/inspect"), FakeReply::envelope(user));
    const Json login = {{"token", "demo-token"}, {"user", user}, {"access", user.at("access")}};
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/login"), FakeReply::envelope(login));
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/code-login"), FakeReply::envelope(login));
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/verify-code/send-verify-code"), FakeReply::envelope(nullptr));
    return true;
}
