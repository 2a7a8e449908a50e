#include "NetClient.h"

#include "CacheUtil.h"
#include "LocaleUtil.h"
#include "NetInterceptor.h"
#include "SignInEnd.h"
#include "TimeUtil.h"
#include "WebRedirects.h"

#include <QLoggingCategory>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QStringList>
#include <QTimer>

Q_LOGGING_CATEGORY(lcService, "vellora.net.service")

namespace {

QString queryValue(const Json &value)
{
    if (value.is_string())
        return jsontext::toQString(value);
    if (value.is_number_float())
        return QString::fromStdString(jsontext::formatDouble(value.get<double>()));
    return QString::fromStdString(jsontext::encode(value));
}

// Every name and value is percent-encoded whole (all but the unreserved characters): a value is
// the user's text, so "+" must not reach the service as a space nor "%41" as "A".
QString queryText(const Json &parameters)
{
    if (!parameters.is_object())
        return {};
    QStringList pairs;
    auto add = [&pairs](const std::string &key, const Json &value) {
        pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(key)) + '='
                                         + QUrl::toPercentEncoding(queryValue(value))));
    };
    for (const auto &[key, value] : parameters.items()) {
        if (value.is_array()) {
            // A list repeats its key once per element, in order.
            for (const Json &element : value)
                add(key, element);
        } else if (!value.is_null()) {
            add(key, value);
        }
    }
    return pairs.join(QLatin1Char('&'));
}

struct ReplyState
{
    std::optional<NetFailure::Kind> interruption;
    std::optional<QUrl> refusedRedirect;
    bool headersReceived = false;
    bool uploadDone = true;
};

} // namespace

void NetCancelToken::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    emit cancelled();
}

NetClient &NetClient::instance()
{
    static NetClient *client = new NetClient; // one for the process, made on first use
    return *client;
}

void NetClient::installAddressSource()
{
    // Asking for the address makes the client.
    setServiceAddressSource([] { return instance().baseUrl(); });
}

void NetClient::makeForThisRun()
{
    NetClient &client = instance();
    const QString address = qEnvironmentVariable("VELLORA_SERVICE_ADDRESS");
    if (address.isEmpty())
        return;
    if (!CacheUtil::isAcceptableHost(address)) {
        qWarning("VELLORA_SERVICE_ADDRESS is neither https nor http on this machine: not used");
        return;
    }
    // Not through configNet: nothing is pooled yet, and the sign-in follows the address once
    // storage opens, which is when the address setting can be read.
    client.m_options.chinaBaseUrl = address;
    client.m_options.internationalBaseUrl = address;
}

NetClient::NetClient() = default; // nothing pooled yet: configNet would have nothing to do

void NetClient::setOptions(NetOptions options)
{
    m_options = std::move(options);
    configNet();
}

void NetClient::configNet()
{
    // The base address is taken per request (it follows the locale and the host setting); the
    // time-outs and trusted authorities are read from the options by every request. Pooled
    // connections were made under the old options, so they go.
    m_plain.clearConnectionCache();
    m_service.clearConnectionCache();
    // The options and the language may have moved the base address.
    followServiceAddress();
}

QString NetClient::baseUrl() const
{
    const QString host = CacheUtil::getHost();
    if (!host.isEmpty() && host.contains(u"http"))
        return host.endsWith(QLatin1Char('/')) ? host.chopped(1) : host;
    return LocaleUtil::getNetLocale() == NetLocale::zh_CN ? m_options.chinaBaseUrl : m_options.internationalBaseUrl;
}

QNetworkRequest NetClient::plainRequest(const QUrl &address) const
{
    QNetworkRequest request(address);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    if (!m_options.extraTrustedCertificates.isEmpty())
        ssl.addCaCertificates(m_options.extraTrustedCertificates);
    request.setSslConfiguration(ssl);
    WebRedirects::askBeforeFollowing(request);
    return request;
}

void NetClient::track(QNetworkReply *reply, NetCancelToken *cancelToken, RedirectRule redirectAllowed, Finished finished)
{
    auto state = std::make_shared<ReplyState>();
    WebRedirects::followOnly(reply, [state, redirectAllowed = std::move(redirectAllowed)](const QUrl &target) {
        if (redirectAllowed(target))
            return true;
        state->refusedRedirect = target;
        return false;
    });
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    auto interrupt = [reply, state](NetFailure::Kind kind) {
        if (reply->isFinished() || state->interruption)
            return;
        state->interruption = kind;
        reply->abort();
    };
    connect(timer, &QTimer::timeout, reply, [state, interrupt] {
        if (state->headersReceived)
            interrupt(NetFailure::Kind::ReceiveTimeout);
        else if (!state->uploadDone)
            interrupt(NetFailure::Kind::SendTimeout);
        else
            interrupt(NetFailure::Kind::ConnectTimeout);
    });
    timer->start(m_options.connectTimeoutMs);
    connect(reply, &QNetworkReply::uploadProgress, reply, [state, timer, this](qint64 sent, qint64 total) {
        state->uploadDone = total <= 0 || sent >= total;
        timer->start(m_options.connectTimeoutMs);
    });
    connect(reply, &QNetworkReply::metaDataChanged, reply, [state, timer, this] {
        state->headersReceived = true;
        timer->start(m_options.receiveTimeoutMs);
    });
    connect(reply, &QNetworkReply::readyRead, reply, [timer, this] { timer->start(m_options.receiveTimeoutMs); });
    if (cancelToken) {
        if (cancelToken->isCancelled())
            QTimer::singleShot(0, reply, [interrupt] { interrupt(NetFailure::Kind::Cancelled); });
        connect(cancelToken, &NetCancelToken::cancelled, reply, [interrupt] { interrupt(NetFailure::Kind::Cancelled); });
    }
    connect(reply, &QNetworkReply::finished, this, [reply, state, timer, finished = std::move(finished)] {
        timer->stop();
        std::optional<NetFailure> failure;
        if (state->refusedRedirect) {
            // Scheme and host only: the rest of a redirect's address may carry anything.
            const QString refused = QStringLiteral("redirect to %1://%2 refused").arg(state->refusedRedirect->scheme(), state->refusedRedirect->host());
            qCWarning(lcService).noquote() << refused;
            failure = NetFailure{NetFailure::Kind::Connection, refused, 0, {}, {}};
        } else if (state->interruption) {
            failure = NetFailure{*state->interruption, {}, 0, {}, {}};
        } else if (reply->error() != QNetworkReply::NoError) {
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (status.isValid() && status.toInt() > 0) {
                failure = NetFailure{NetFailure::Kind::BadResponse, {}, status.toInt(),
                                     reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(), reply->readAll()};
            } else if (reply->error() == QNetworkReply::OperationCanceledError) {
                failure = NetFailure{NetFailure::Kind::Cancelled, {}, 0, {}, {}};
            } else {
                failure = NetFailure{NetFailure::Kind::Connection, reply->errorString(), 0, {}, {}};
            }
        }
        finished(reply, failure);
        reply->deleteLater();
    });
}

void NetClient::sendService(const QByteArray &method, const QString &path, const Json &query, const std::optional<Json> &body,
                            std::function<void(const Outcome &)> done)
{
    QUrl url(baseUrl() + path);
    if (const QString items = queryText(query); !items.isEmpty())
        url.setQuery(items, QUrl::StrictMode);
    QNetworkRequest request = plainRequest(url);
    request.setRawHeader("content-type", "application/json");
    NetInterceptor::onRequest(request);

    QNetworkReply *reply = body ? m_service.sendCustomRequest(request, method, QByteArray::fromStdString(jsontext::encode(*body)))
                                : m_service.sendCustomRequest(request, method);
    // The token and the service's headers go along on every hop: a redirect stays with the service.
    const RedirectRule sameService = [url](const QUrl &target) { return WebRedirects::isSameOrigin(url, target); };
    track(reply, nullptr, sameService, [method, path, done = std::move(done)](QNetworkReply *finishedReply, const std::optional<NetFailure> &failure) {
        Outcome outcome;
        if (failure) {
            outcome.error = NetException::fromClientError(*failure);
        } else {
            const int status = finishedReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QByteArray bytes = finishedReply->readAll();
            // Only a body declared as JSON is decoded; any other body is text, and text is no envelope.
            const bool declaredJson = finishedReply->header(QNetworkRequest::ContentTypeHeader).toString().contains(u"json", Qt::CaseInsensitive);
            QString reason = declaredJson ? QStringLiteral("no JSON object") : QStringLiteral("not declared as JSON");
            const std::optional<Json> decoded =
                declaredJson ? jsontext::decode(std::string_view(bytes.constData(), size_t(bytes.size())), &reason) : std::nullopt;
            if (status < 200 || status > 300) {
                outcome.error = NetException::unknown(status);
            } else if (!decoded || !decoded->is_object()) {
                qCWarning(lcService).noquote() << method << path << "reply is" << reason;
                outcome.error = NetException::unknown();
            } else {
                outcome.response = NetResponse::fromJson(*decoded);
            }
        }
        if (!outcome.response) {
            // Only the method, the path and the error: never a header, a body or a query value.
            qCWarning(lcService).noquote() << method << path << "failed:" << outcome.error.code << outcome.error.msg;
        }
        done(outcome);
    });
}

void NetClient::mapperFailed(const char *reason, bool show)
{
    qCWarning(lcService).noquote() << "reply cannot be read:" << reason;
    showNetError(NetException::unknown(), show);
}

std::optional<Json> NetClient::businessPayload(const Outcome &outcome, bool show)
{
    if (!outcome.response) {
        showNetError(outcome.error, show);
        return std::nullopt;
    }
    if (outcome.response->err != 0) {
        NetException error;
        error.code = outcome.response->err;
        error.msg = outcome.response->msg;
        showNetError(error, show);
        return std::nullopt;
    }
    return outcome.response->data;
}

void NetClient::post(const QString &path, const Json &data, const QObject *context, Done<Json> done, bool showErrorToast)
{
    sendService("POST", path, Json::object(), data,
                [this, done = guardedBy(context, std::move(done)), showErrorToast](const Outcome &outcome) {
                    done(businessPayload(outcome, showErrorToast));
                });
}

void NetClient::sendEnvelope(const ServiceRequest &request, const QObject *context, Done<NetResponse> done)
{
    if (request.isGet())
        getEnvelope(request.path, request.fields, context, std::move(done), request.showErrorToast);
    else
        postEnvelope(request.path, request.fields, context, std::move(done), request.showErrorToast);
}

void NetClient::getEnvelope(const QString &path, const Json &queryParameters, const QObject *context, Done<NetResponse> done,
                            bool showErrorToast)
{
    sendService("GET", path, queryParameters, std::nullopt,
                [this, done = guardedBy(context, std::move(done)), showErrorToast](const Outcome &outcome) {
                    if (!outcome.response)
                        showNetError(outcome.error, showErrorToast);
                    done(outcome.response);
                });
}

void NetClient::postEnvelope(const QString &path, const Json &data, const QObject *context, Done<NetResponse> done,
                             bool showErrorToast)
{
    sendService("POST", path, Json::object(), data,
                [this, done = guardedBy(context, std::move(done)), showErrorToast](const Outcome &outcome) {
                    if (!outcome.response)
                        showNetError(outcome.error, showErrorToast);
                    done(outcome.response);
                });
}

void NetClient::showNetError(const NetException &error, bool show)
{
    if (!show)
        return;
    const qint64 now = TimeUtil::now_timestamp();
    // Errors inside the interval are dropped, not queued: one toast speaks for a burst of failures.
    // An ended sign-in is no mere message: it never goes with them, or the dead token would stay.
    if (m_errorShownAt && now - *m_errorShownAt < errorToastIntervalMs && now >= *m_errorShownAt && !error.endsSignIn())
        return;
    m_errorShownAt = now;
    NetException::showException(error);
}
