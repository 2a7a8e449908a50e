/*
 * Keeps downloaded SVG files in one folder and answers requests from there before going to the
 * network. A miss is downloaded, stored and followed by a pruning pass. The only record of use is
 * each file's modification time, set from the cache's clock on reading and storing, and pruning
 * relies on it for both age and order.
 */
#include "SvgCacheManager.h"

#include "WebFetch.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

SvgCacheManager::SvgCacheManager(QString folder, Clock clock, Limits limits)
    : _folder(std::move(folder)), _limits(limits)
{
    setClock(std::move(clock));
}

SvgCacheManager &SvgCacheManager::instance()
{
    static SvgCacheManager cache(
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(cacheKey));
    return cache;
}

void SvgCacheManager::setClock(Clock clock)
{
    // An empty function would throw when called, so it is replaced by the system clock.
    _clock = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); });
}

QString SvgCacheManager::pathFor(const QUrl &url) const
{
    // A hash gives a file name of fixed length, whatever characters the address holds.
    const QByteArray hash = QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha256).toHex();
    return QDir(_folder).filePath(QString::fromLatin1(hash) + QStringLiteral(".svg"));
}

std::optional<QByteArray> SvgCacheManager::cached(const QUrl &url) const
{
    QFile file(pathFor(url));
    // Opened for writing as well, because the file's time is changed below.
    if (!file.exists() || !file.open(QIODevice::ReadWrite))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    file.setFileTime(_clock(), QFileDevice::FileModificationTime);
    return bytes;
}

QFuture<QByteArray> SvgCacheManager::file(const QUrl &url)
{
    if (std::optional<QByteArray> bytes = cached(url))
        return QtFuture::makeReadyFuture(std::move(*bytes));
    // The cache may be destroyed before the download ends, so this is touched only while the weak
    // reference holds. A failed download skips the continuation and passes its error to the
    // caller.
    return WebFetch::get(url).then([this, alive = std::weak_ptr<const bool>(_alive), url](const QByteArray &bytes) {
        if (!alive.expired())
            store(url, bytes);
        return bytes;
    });
}

void SvgCacheManager::store(const QUrl &url, const QByteArray &bytes)
{
    // Failures to store are silent: the caller has the bytes anyway, and the next request
    // downloads them again.
    if (!QDir().mkpath(_folder))
        return;
    QSaveFile file(pathFor(url));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return;
    // The commit leaves the system's time on the file; stamping it again keeps it comparable with
    // an injected clock.
    QFile written(pathFor(url));
    if (written.open(QIODevice::ReadWrite))
        written.setFileTime(_clock(), QFileDevice::FileModificationTime);
    prune();
}

void SvgCacheManager::prune() const
{
    QDir dir(_folder);
    const QDateTime staleBefore = _clock().addDays(-_limits.staleDays);
    QFileInfoList files = dir.entryInfoList({QStringLiteral("*.svg")}, QDir::Files, QDir::Time);
    QFileInfoList kept;
    for (const QFileInfo &info : files) {
        if (info.lastModified() < staleBefore)
            QFile::remove(info.absoluteFilePath());
        else
            kept.append(info);
    }
    // Newest first: whatever lies past the limit is the longest unused.
    for (qsizetype i = _limits.maxFiles; i < kept.size(); ++i)
        QFile::remove(kept[i].absoluteFilePath());
}
