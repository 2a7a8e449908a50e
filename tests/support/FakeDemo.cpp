/*
 * Fills a fake service with demo answers read from the source tree: fixed lists, label documents
 * with covers, banners and a sign-in. scriptDemoData() registers them group by group and stops
 * with false at the first file it cannot use, leaving the earlier answers registered. The template
 * query alone is worked out per request, by filtering and paging the demoLabels table, and the
 * links it returns lead back to files registered on the same service.
 */
#include "FakeDemo.h"

#include <QDir>
#include <QFile>

namespace {

// An empty file gives an empty array, not nullopt, so only a failed open counts as missing.
std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("demo data: cannot read %s", qPrintable(path));
        return std::nullopt;
    }
    return file.readAll();
}

// The labels of the public library, each under one scene of assets/beans/classification_structures.json
// (documents and covers written by the demo_labels program, except "frames" and "blank").
struct DemoLabel
{
    // Stem of the label's files and of its served paths: "price-apple" is read from
    // labels/price-apple.json and covers/price-apple.png, and listed with the id
    // "demo-price-apple".
    const char *name;
    const char *title;
    double width;  // mm
    double height; // mm
    // Compared whole with the scene id a query asks for, so it must match the id in the structures
    // file exactly.
    const char *scene;
};

// Rows are listed in this order, which paging relies on. Each needs both a document and a cover on
// disk, or scriptDemoData() fails.
constexpr DemoLabel demoLabels[] = {
    {"price-apple", "Apple price tag", 50.0, 30.0, "scene-retail-price"},
    {"price-sale", "Sale tag", 40.0, 30.0, "scene-retail-price"},
    {"frames", "Shelf frames", 50.0, 30.0, "scene-retail-price"},
    {"food-jam", "Jam jar", 50.0, 30.0, "scene-retail-food"},
    {"folder-spine", "Folder spine", 60.0, 20.0, "scene-office-files"},
    {"asset-laptop", "Asset tag", 50.0, 25.0, "scene-office-assets"},
    {"ship-box", "Shipping label", 100.0, 60.0, "scene-logistics"},
    {"blank", "Blank 50 x 30", 50.0, 30.0, "scene-logistics"},
};

struct DemoBanner
{
    // Stem of the picture in banners/, and also the banner's remark and the end of its id.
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

// The first parameter of that name wins. An absent one reads like an empty one, which the caller
// takes as "no filter" or as the default.
QString queryValue(const RecordedRequest &request, const char *name)
{
    for (const auto &[key, value] : request.query)
        if (key == QLatin1String(name))
            return value;
    return {};
}

// One page of the library as the service answers a query: the labels of the scene asked for (all
// without one) whose title holds the keyword.
Json publicLibraryPage(const FakeService &service, const RecordedRequest &request)
{
    const QString scene = queryValue(request, "classifications");
    const QString keyword = queryValue(request, "kw");
    // toInt() gives 0 for absent or non-numeric text, so that, like a negative number, becomes
    // page 1.
    const int page = std::max(1, queryValue(request, "pn").toInt());
    const int askedSize = queryValue(request, "ps").toInt();
    const int pageSize = askedSize > 0 ? askedSize : 8;
    const std::string base = service.baseUrl().toStdString();
    Json matching = Json::array();
    for (const DemoLabel &label : demoLabels) {
        if (!scene.isEmpty() && scene != QLatin1String(label.scene))
            continue;
        if (!keyword.isEmpty() && !QString::fromUtf8(label.title).contains(keyword, Qt::CaseInsensitive))
            continue;
        // The link and cover paths must stay in step with those scriptDemoData() passes to
        // serveFile().
        matching.push_back({{"id", std::string("demo-") + label.name},
                            {"title", label.title},
                            {"width", label.width},
                            {"height", label.height},
                            {"type", 0},
                            {"shape", "RECTANGLE"},
                            {"visibility", "PUBLIC"},
                            {"link", base + "/files/labels/" + label.name + ".json"},
                            {"cover", base + "/files/covers/" + label.name + ".png"},
                            {"classifications", Json::array({{{"id", label.scene}}})}});
    }
    // Counted after filtering but before paging, so the client learns the size of the whole
    // result.
    const int total = int(matching.size());
    Json list = Json::array();
    // With 8 matches and 3 a page, page 3 covers indexes 6 and 7. A page past the end starts at or
    // beyond the total and gives an empty list.
    for (int index = (page - 1) * pageSize; index < std::min(total, page * pageSize); ++index)
        list.push_back(matching[size_t(index)]);
    // The page count rounds up: 8 matches at 3 a page give (8 + 2) / 3 = 3. No match still reports
    // one page.
    return Json{{"page", page},
                {"page_size", pageSize},
                {"total_row", total},
                {"total_page", std::max(1, (total + pageSize - 1) / pageSize)},
                {"list", list}};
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
    for (const auto &list : lists) {
        const std::optional<QByteArray> bytes = readFile(beans + QLatin1String(list.file));
        // The view borrows the buffer of bytes, which lives until the end of this turn of the
        // loop. Text that does not parse ends the setup just as an unreadable file does.
        const std::optional<Json> data = bytes ? jsontext::decode(std::string_view(bytes->constData(), size_t(bytes->size())))
                                               : std::nullopt;
        if (!data)
            return false;
        service.reply(QStringLiteral("GET"), QLatin1String(list.path), FakeReply::envelope(*data));
    }

    for (const DemoLabel &label : demoLabels) {
        const QString name = QLatin1String(label.name);
        const std::optional<QByteArray> document = readFile(demo + QStringLiteral("labels/") + name + QStringLiteral(".json"));
        const std::optional<QByteArray> cover = readFile(demo + QStringLiteral("covers/") + name + QStringLiteral(".png"));
        // Both files are checked before either is served, so no label is left with a document but
        // no cover. The document is passed on as raw bytes, without being parsed here.
        if (!document || !cover)
            return false;
        service.serveFile(QStringLiteral("/files/labels/") + name + QStringLiteral(".json"), *document, "application/json");
        service.serveFile(QStringLiteral("/files/covers/") + name + QStringLiteral(".png"), *cover, "image/png");
    }
    // Runs at each query and holds the service by reference, so the service must outlive this
    // handler.
    service.replyBy(QStringLiteral("GET"), QStringLiteral("/api/v1/template/query"), [&service](const RecordedRequest &request) {
        return FakeReply::envelope(publicLibraryPage(service, request));
    });

    Json banners = Json::array();
    for (const DemoBanner &banner : demoBanners) {
        const QString file = QLatin1String(banner.name) + QStringLiteral(".png");
        const std::optional<QByteArray> picture = readFile(demo + QStringLiteral("banners/") + file);
        if (!picture)
            return false;
        service.serveFile(QStringLiteral("/files/banners/") + file, *picture, "image/png");
        // seq is worked out before the entry is appended, so the banners are numbered 1, 2, 3 in
        // table order.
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
    // Both ways of signing in return the user that the inspect request returns, with its access
    // lists repeated at the top level.
    const Json login = {{"token", "demo-token"}, {"user", user}, {"access", user.at("access")}};
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/login"), FakeReply::envelope(login));
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/code-login"), FakeReply::envelope(login));
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/verify-code/send-verify-code"), FakeReply::envelope(nullptr));
    return true;
}
