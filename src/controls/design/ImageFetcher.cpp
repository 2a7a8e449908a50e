/*
 * Sends each picture request through one shared network manager and answers through the caller's
 * callback. An address is checked before the request, the size while the body arrives, and the
 * status at the end. The flag `wanted`, shared by the reply's handlers, silences them once the
 * context is gone.
 */
#include "ImageFetcher.h"

#include "WebRedirects.h"
#include "WebUrlPolicy.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTimer>

namespace {

QNetworkAccessManager &client()
{
    // Created at the first fetch and owned by the application object, which must therefore exist
    // by then.
    static QNetworkAccessManager *manager = [] {
        auto *created = new QNetworkAccessManager(QCoreApplication::instance());
        auto *cache = new QNetworkDiskCache(created);
        cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                 + QStringLiteral("/images"));
        created->setCache(cache);
        return created;
    }();
    return *manager;
}

} // namespace

void ImageFetcher::fetch(const QUrl &url, QObject *context, std::function<void(std::optional<QByteArray>)> done,
                         std::function<void(qint64, qint64)> progress)
{
    if (!WebUrlPolicy::isFetchable(url)) {
        // Answer asynchronously like a real request, so that callers see one order of events.
        QTimer::singleShot(0, context, [done] { done(std::nullopt); });
        return;
    }
    QNetworkRequest request(url);
    WebRedirects::askBeforeFollowing(request);
    // A cached copy is used even when it is stale; the network is asked only if there is none.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    QNetworkReply *reply = client().get(request);
    WebRedirects::followOnly(reply, &WebUrlPolicy::isFetchable);
    // A widget emits destroyed() before its QPointers and connections clear, so the abort marks the
    // answer unwanted itself: the progress that the abort reports then reaches no half-destroyed
    // context.
    auto wanted = std::make_shared<bool>(true);
    const auto onProgress = [reply, progress, wanted](qint64 received, qint64 total) {
        if (!*wanted)
            return;
        // A body of exactly maxBytes still passes. The abort makes the reply finish with an error,
        // so `done` gets nothing.
        if (received > maxBytes)
            reply->abort();
        else if (progress)
            progress(received, total);
    };
    QObject::connect(reply, &QNetworkReply::downloadProgress, context, onProgress);
    // With the reply as receiver, this connection ends with the reply, so a context that outlives
    // it never aborts a deleted object.
    QObject::connect(context, &QObject::destroyed, reply, [reply, wanted] {
        *wanted = false;
        // abort() emits its signals before it returns, so the flag has to be cleared first.
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, wanted, done] {
        // The reply is still emitting this signal, so it may only be deleted later.
        reply->deleteLater();
        if (!*wanted)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An answer without an HTTP status reads as 0 and fails here, as does a success other than
        // 200, such as 204.
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            done(std::nullopt);
            return;
        }
        done(reply->readAll());
    });
}
