// The plain connection of NetClient: absolute https addresses (http on this machine only), no
// header of ours; a redirect is followed only to an address the same rule accepts.
#include "NetClient.h"

#include "CacheUtil.h"
#include "WebUrlPolicy.h"

#include <QDir>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcPlain, "vellora.net.plain")

namespace {

NetException refusedAddress()
{
    NetException error;
    error.msg = QStringLiteral("only https addresses (http on this machine) are fetched");
    return error;
}

// The path only: a signed storage address carries its credentials in the query, and a link of the
// service may carry anything there.
void logReply(const char *method, const QUrl &address, QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    qCInfo(lcPlain).noquote() << method << address.path()
                              << (status.isValid() ? QString::number(status.toInt()) : reply->errorString());
}

// The address comes from the service: a form is sent only over TLS (or to this machine), and to no
// address that carries credentials of its own; every hop of a redirect is held to the same rule.
bool isFormAddress(const QUrl &address)
{
    return WebUrlPolicy::isFetchable(address) && CacheUtil::isAcceptableHost(address.toString());
}

void logRefused(const char *what, const QUrl &address)
{
    qCWarning(lcPlain).noquote() << what << "refused:" << address.scheme() << address.host();
}

} // namespace

void NetClient::getSimple(const QUrl &address, const QObject *context, Done<QString> done)
{
    Done<QString> deliver = guardedBy(context, std::move(done));
    if (!WebUrlPolicy::isFetchable(address)) {
        logRefused("GET", address);
        showNetError(refusedAddress(), true);
        deliver(std::nullopt);
        return;
    }
    QNetworkReply *reply = m_plain.get(plainRequest(address));
    track(reply, nullptr, WebUrlPolicy::isFetchable, [this, address, deliver = std::move(deliver)](QNetworkReply *finished, const std::optional<NetFailure> &failure) {
        logReply("GET", address, finished);
        if (failure) {
            showNetError(NetException::fromClientError(*failure), true);
            deliver(std::nullopt);
            return;
        }
        const int status = finished->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status < 200 || status > 300) {
            showNetError(NetException::unknown(status), true);
            deliver(std::nullopt);
            return;
        }
        deliver(QString::fromUtf8(finished->readAll()));
    });
}

void NetClient::downloadSimple(const QUrl &address, const QString &destination, const QObject *context, Done<QString> done,
                               NetCancelToken *cancelToken)
{
    Done<QString> deliver = guardedBy(context, std::move(done));
    if (!WebUrlPolicy::isFetchable(address)) {
        logRefused("download", address);
        deliver(std::nullopt);
        return;
    }
    QDir().mkpath(QFileInfo(destination).absolutePath());
    // Written beside the destination and renamed into place only when complete.
    auto file = std::make_shared<QSaveFile>(destination);
    if (!file->open(QIODevice::WriteOnly)) {
        qCWarning(lcPlain).noquote() << "cannot write download to" << destination << file->errorString();
        deliver(std::nullopt);
        return;
    }
    QNetworkReply *reply = m_plain.get(plainRequest(address));
    connect(reply, &QNetworkReply::readyRead, reply, [reply, file] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 200 && status <= 300)
            file->write(reply->readAll());
    });
    track(reply, cancelToken, WebUrlPolicy::isFetchable,
          [this, address, destination, file, deliver = std::move(deliver)](QNetworkReply *finished, const std::optional<NetFailure> &failure) {
              logReply("GET", address, finished);
              const int status = finished->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
              if (!failure && status >= 200 && status <= 300) {
                  file->write(finished->readAll());
                  if (file->commit()) {
                      deliver(destination);
                      return;
                  }
                  qCWarning(lcPlain).noquote() << "cannot write download to" << destination << file->errorString();
              } else {
                  file->cancelWriting();
                  file->commit(); // after cancelWriting this only removes the temporary file
              }
              showNetError(failure ? NetException::fromClientError(*failure) : NetException::unknown(status), false);
              deliver(std::nullopt);
          });
}

void NetClient::postForm(const QUrl &address, QHttpMultiPart *form, const QObject *context,
                         std::function<void(std::optional<NetException>)> done)
{
    auto deliver = guardedBy(context, std::move(done));
    if (!isFormAddress(address)) {
        delete form;
        logRefused("upload", address);
        NetException error;
        error.msg = QStringLiteral("a form is sent only to https addresses (http on this machine)");
        showNetError(error, true);
        deliver(error);
        return;
    }
    QNetworkReply *reply = m_plain.post(plainRequest(address), form);
    form->setParent(reply);
    track(reply, nullptr, isFormAddress, [this, address, deliver = std::move(deliver)](QNetworkReply *finished, const std::optional<NetFailure> &failure) {
        logReply("POST", address, finished);
        const int status = finished->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        std::optional<NetException> error;
        if (failure)
            error = NetException::fromClientError(*failure);
        else if (status < 200 || status > 300)
            error = NetException::unknown(status);
        if (error)
            showNetError(*error, true);
        deliver(error);
    });
}
