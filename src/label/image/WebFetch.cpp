/*
 * Downloads one web address into a future, with limits on where it may go, how long it may stall
 * and how much it may bring. Addresses and threads that do not qualify are refused before any
 * request is made. After that, the reply's signals drive everything: progress enforces the byte
 * limit, and the finished signal settles the promise. Failures reach the caller through the future
 * as WebFetchError.
 */
#include "WebFetch.h"

#include "WebRedirects.h"
#include "WebUrlPolicy.h"

#include "PictureLimits.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QThread>

#include <memory>

namespace {

QNetworkAccessManager &client()
{
    // Owned by the application object, so it goes before the event loop does.
    static QNetworkAccessManager *manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

// Error texts may be shown or logged, so a user name and password in the address are left out.
std::string describe(const QUrl &url)
{
    return url.toString(QUrl::RemoveUserInfo).toStdString();
}

} // namespace

namespace WebFetch {

QFuture<QByteArray> get(const QUrl &url, const Headers &headers, Progress progress)
{
    // QPromise cannot be copied, so it is shared with the finished handler, which keeps it alive
    // after this function returns.
    auto promise = std::make_shared<QPromise<QByteArray>>();
    QFuture<QByteArray> future = promise->future();
    promise->start();
    const auto refuse = [&promise, &future](const std::string &why) {
        promise->setException(std::make_exception_ptr(WebFetchError(why)));
        promise->finish();
        return future;
    };
    if (!WebUrlPolicy::isFetchable(url))
        return refuse("address refused: " + describe(url));
    // The client lives on the application's thread. A label rendered on a worker thread (a copy
    // made for printing) draws the pictures its document carries and fetches none.
    if (const QCoreApplication *app = QCoreApplication::instance(); !app || QThread::currentThread() != app->thread())
        return refuse("not fetched off the application's thread: " + describe(url));

    QNetworkRequest request(url);
    WebRedirects::askBeforeFollowing(request);
    request.setMaximumRedirectsAllowed(5);
    // Milliseconds without any transfer, not a cap on the whole download.
    request.setTransferTimeout(30'000);
    // The caller's headers go in first, so the encoding set below replaces one given here.
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    // Asking for the plain encoding keeps the client from decompressing on its own.
    request.setRawHeader("Accept-Encoding", "identity");

    QNetworkReply *reply = client().get(request);
    auto tooLarge = std::make_shared<bool>(false);
    // The scheme is compared with that of the first address, so a target that moves from https to
    // http does not qualify.
    WebRedirects::followOnly(reply, [url](const QUrl &target) {
        return WebUrlPolicy::isFetchable(target) && target.scheme().compare(url.scheme(), Qt::CaseInsensitive) == 0;
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, progress, tooLarge](qint64 received, qint64 total) {
                         // Counts what has arrived instead of trusting the announced total, which
                         // is -1 when the server gives none. The flag is set before the abort
                         // because aborting emits the finished signal, whose handler reads it.
                         if (received > PictureLimits::maxPictureBytes) {
                             *tooLarge = true;
                             reply->abort();
                             return;
                         }
                         if (progress)
                             progress(received, total);
                     });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, promise, url, tooLarge] {
        // Deletion waits for the event loop, since the reply is still emitting this signal.
        reply->deleteLater();
        // Without an HTTP answer, as when the connection fails, the attribute is empty and the
        // status becomes 0, which ends in the error branch below.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (*tooLarge) {
            promise->setException(std::make_exception_ptr(WebFetchError("answer too large: " + describe(url), status)));
        } else if (status != 200) {
            promise->setException(std::make_exception_ptr(
                WebFetchError("HTTP status " + std::to_string(status) + " for " + describe(url), status)));
        } else {
            promise->addResult(reply->readAll());
        }
        promise->finish();
    });
    return future;
}

} // namespace WebFetch
