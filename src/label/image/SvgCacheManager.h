#pragma once
// The application's file cache of downloaded SVG files ("libCachedSvgData" in the cache folder):
// one file per address, named by a hash of it. A file nobody asked for in 150 days is removed, and
// at most 500 files are kept (the longest unused go first). Reading a cached file counts as a use.

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class SvgCacheManager
{
public:
    static inline const QString cacheKey = QStringLiteral("libCachedSvgData");
    static constexpr int maxFiles = 500;
    static constexpr int staleDays = 150;

    using Clock = std::function<QDateTime()>;
    struct Limits
    {
        int maxFiles = SvgCacheManager::maxFiles;
        int staleDays = SvgCacheManager::staleDays;
    };

    explicit SvgCacheManager(QString folder, Clock clock = nullptr, Limits limits = {maxFiles, staleDays});
    SvgCacheManager(const SvgCacheManager &) = delete;
    SvgCacheManager &operator=(const SvgCacheManager &) = delete;

    // The process-wide cache, made at first use in the user's cache folder.
    static SvgCacheManager &instance();

    const QString &folder() const { return _folder; }
    void setFolder(const QString &folder) { _folder = folder; }
    void setClock(Clock clock);

    // The cached file of the address, read synchronously; nothing when there is none.
    std::optional<QByteArray> cached(const QUrl &url) const;
    // The cached file, or the file downloaded into the cache (a download that ends after the cache
    // went still reaches the caller, and is not stored).
    QFuture<QByteArray> file(const QUrl &url);
    // Writes the file (atomically) and applies the age and count limits.
    void store(const QUrl &url, const QByteArray &bytes);
    void prune() const;

private:
    QString pathFor(const QUrl &url) const;

    QString _folder;
    Clock _clock;
    Limits _limits;
    // Owned by this cache alone; its downloads watch it through weak references.
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

// The loader the SVG renderer is given for one web address: the file's bytes through the cache.
class SvgCacheNetworkLoader
{
public:
    explicit SvgCacheNetworkLoader(QUrl url, SvgCacheManager &cache = SvgCacheManager::instance())
        : _url(std::move(url)), _cache(cache)
    {
    }

    QFuture<QByteArray> prepareMessage() const { return _cache.file(_url); }

private:
    QUrl _url;
    SvgCacheManager &_cache;
};
