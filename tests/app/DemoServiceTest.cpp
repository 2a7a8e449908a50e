// The demo service of scripts/run.sh: what it answers reads as the application reads the service.
#include "FakeDemo.h"
#include "JsonText.h"
#include "SiteBeans.h"
#include "TemplateBean.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace {

// Fetches an address and decodes the body as JSON. A timeout and a network error both give an
// empty result, so callers assert on it before reading. waitFor has to come first: the error and
// the body are final only once the reply has finished.
std::optional<Json> fetch(QNetworkAccessManager &network, const QString &address)
{
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(address))));
    if (!waitFor([&] { return reply->isFinished(); }) || reply->error() != QNetworkReply::NoError)
        return std::nullopt;
    const QByteArray body = reply->readAll();
    return jsontext::decode(std::string_view(body.constData(), size_t(body.size())));
}

} // namespace

TEST(DemoServiceTest, ThePublicLibraryAndTheBannerReadAsTheServiceIsRead)
{
    FakeService service;
    // The service listens before it is scripted, because the demo data holds absolute links that
    // start with its base address.
    ASSERT_TRUE(service.listen());
    ASSERT_TRUE(scriptDemoData(service, QStringLiteral(VELLORA_SOURCE_DIR)));
    QNetworkAccessManager network;

    const std::optional<Json> library = fetch(network, service.baseUrl() + QStringLiteral("/api/v1/template/query"));
    ASSERT_TRUE(library);
    const Json &list = library->at("data").at("list");
    ASSERT_GE(list.size(), 2u);
    for (const Json &entry : list) {
        // Reads each entry through the application's own bean, so a field the demo data names
        // differently shows up as an empty title or a missing scene.
        const TemplateBean record = TemplateBean::fromServiceJson(entry);
        EXPECT_FALSE(record.title.isEmpty());
        EXPECT_EQ(record.classifications.size(), 1);
        // Each label's document is there and is a label document.
        const std::optional<Json> document = fetch(network, record.link);
        ASSERT_TRUE(document) << record.link.toStdString();
        EXPECT_TRUE(document->contains("schema") && document->contains("templates"));
    }

    // A scene's query lists that scene's labels; a keyword searches the whole library.
    const std::optional<Json> scene =
        fetch(network, service.baseUrl() + QStringLiteral("/api/v1/template/query?pn=1&ps=8&classifications=scene-office-assets"));
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->at("data").at("list").size(), 1u);
    EXPECT_EQ(scene->at("data").at("list").at(0).at("title"), "Asset tag");
    // The keyword is sent in capitals while the title checked above is "Asset tag". No scene is
    // named, so the three hits come from the library as a whole.
    const std::optional<Json> search = fetch(network, service.baseUrl() + QStringLiteral("/api/v1/template/query?pn=1&ps=8&kw=TAG"));
    ASSERT_TRUE(search);
    EXPECT_EQ(search->at("data").at("list").size(), 3u);

    const std::optional<Json> banners = fetch(network, service.baseUrl() + QStringLiteral("/api/v1/banner/show"));
    ASSERT_TRUE(banners);
    // Here "data" is the array itself, unlike the library's answer, which wraps its entries in
    // "list".
    const BannerBean banner = BannerBean::fromJson(banners->at("data").at(0));
    // The banner's picture must come from this service, so that showing it needs no other host.
    EXPECT_TRUE(banner.assets.startsWith(service.baseUrl()));
    const std::optional<Json> shapes = fetch(network, service.baseUrl() + QStringLiteral("/api/v1/device/structure"));
    ASSERT_TRUE(shapes);
    EXPECT_FALSE(shapes->at("data").empty());
}
