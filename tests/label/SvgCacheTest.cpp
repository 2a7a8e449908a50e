// The SVG file cache: a download is kept and read back without the network, and the age and count
// limits remove the files nobody asked for.
#include "FakeService.h"
#include "ImageTestSupport.h"
#include "image/SvgCacheManager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

int fileCount(const QString &folder)
{
    return static_cast<int>(QDir(folder).entryList({QStringLiteral("*.svg")}, QDir::Files).size());
}

} // namespace

TEST(SvgCacheTest, DownloadIsKeptAndReadBackWithoutTheNetwork)
{
    FakeService service;
    ASSERT_TRUE(service.listen());
    QTemporaryDir dir;
    SvgCacheManager cache(dir.path());
    const QUrl url(service.baseUrl() + QStringLiteral("/files/a.svg"));
    service.serveFile(QStringLiteral("/files/a.svg"), "<svg/>", "image/svg+xml");

    // The loader is a temporary that dies at the end of this statement, so the download has to
    // finish without it.
    QFuture<QByteArray> first = SvgCacheNetworkLoader(url, cache).prepareMessage();
    ASSERT_TRUE(waitFor(first));
    EXPECT_EQ(first.result(), QByteArray("<svg/>"));
    EXPECT_EQ(cache.cached(url), QByteArray("<svg/>"));

    QFuture<QByteArray> second = SvgCacheNetworkLoader(url, cache).prepareMessage();
    // There is no wait before this check: a stored file must give a future that is already
    // finished when it is returned. The request count of 1 below then shows that the second load
    // never reached the service.
    ASSERT_TRUE(second.isFinished());
    EXPECT_EQ(second.result(), QByteArray("<svg/>"));
    EXPECT_EQ(service.requests().size(), 1);
}

TEST(SvgCacheTest, DownloadEndingAfterTheCacheWentReachesTheCallerAndIsNotStored)
{
    FakeService service;
    ASSERT_TRUE(service.listen());
    QTemporaryDir dir;
    const QUrl url(service.baseUrl() + QStringLiteral("/files/a.svg"));
    service.serveFile(QStringLiteral("/files/a.svg"), "<svg/>", "image/svg+xml");

    auto cache = std::make_unique<SvgCacheManager>(dir.path());
    QFuture<QByteArray> download = SvgCacheNetworkLoader(url, *cache).prepareMessage();
    // The case only means something if the download is still running when the cache is destroyed
    // on the next line.
    ASSERT_FALSE(download.isFinished());
    cache.reset();

    ASSERT_TRUE(waitFor(download));
    EXPECT_EQ(download.result(), QByteArray("<svg/>"));
    EXPECT_EQ(fileCount(dir.path()), 0);
}

TEST(SvgCacheTest, LimitsAreThoseOfTheApplicationCache)
{
    EXPECT_EQ(SvgCacheManager::cacheKey, QStringLiteral("libCachedSvgData"));
    EXPECT_TRUE(SvgCacheManager::instance().folder().endsWith(QStringLiteral("/libCachedSvgData")));
    EXPECT_EQ(SvgCacheManager::maxFiles, 500);
    EXPECT_EQ(SvgCacheManager::staleDays, 150);
}

TEST(SvgCacheTest, StaleFilesGoAndTheCountIsCapped)
{
    QTemporaryDir dir;
    QDateTime now(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    const SvgCacheManager::Limits limits{.maxFiles = 5, .staleDays = SvgCacheManager::staleDays};
    // The clock reads now by reference, so moving that variable ages the files without any
    // sleeping.
    SvgCacheManager cache(dir.path(), [&] { return now; }, limits);
    const auto url = [](int i) { return QUrl(QStringLiteral("https://example.com/%1.svg").arg(i)); };

    cache.store(url(0), "old");
    // One day past the limit: with staleDays at 150 the first file is 151 days old when the second
    // is stored.
    now = now.addDays(SvgCacheManager::staleDays + 1);
    cache.store(url(1), "new");
    EXPECT_FALSE(cache.cached(url(0)));
    EXPECT_EQ(cache.cached(url(1)), QByteArray("new"));

    // With maxFiles at 5 this stores files 2 to 6, which together with file 1 makes six, one over
    // the cap. The clock moves a second before each store so that no two files share an age. File
    // 1 was last read before the clock moved, so it stays the oldest.
    for (int i = 2; i <= limits.maxFiles + 1; ++i) {
        now = now.addSecs(1);
        cache.store(url(i), "x");
    }
    EXPECT_EQ(fileCount(dir.path()), limits.maxFiles);
    // The file used longest ago went first.
    EXPECT_FALSE(cache.cached(url(1)));
    EXPECT_TRUE(cache.cached(url(2)));
}
