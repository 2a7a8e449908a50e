#pragma once
// The one client of the maker's service. The service connection puts the service's headers and the
// token on every request and unwraps the envelope; the plain connection fetches absolute https
// addresses (http on this machine only) with no header of ours. Every failure becomes one
// NetException, shown at most once every 3 seconds; no call throws to its caller, which gets its
// result or nothing.

#include "BeanFields.h"
#include "ContextGuard.h"
#include "JsonText.h"
#include "NetException.h"
#include "NetResponse.h"
#include "ServiceRequest.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslCertificate>
#include <QUrl>

#include <functional>
#include <optional>

class QHttpMultiPart;
class QNetworkReply;

// Cancels a download in flight; hand the same token to downloadSimple.
class NetCancelToken : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void cancel();
    bool isCancelled() const { return m_cancelled; }

signals:
    void cancelled();

private:
    bool m_cancelled = false;
};

struct NetOptions
{
    QString chinaBaseUrl = QStringLiteral("https://api.vellora.cn");
    QString internationalBaseUrl = QStringLiteral("https://api.vellora.com");
    int connectTimeoutMs = 120000;
    int receiveTimeoutMs = 120000;
    // Added to the system's trusted authorities (tests trust their self-signed fake service).
    QList<QSslCertificate> extraTrustedCertificates;
};

class NetClient : public QObject
{
    Q_OBJECT
public:
    template<class T>
    using Mapper = std::function<T(const Json &)>;
    template<class T>
    using Done = std::function<void(std::optional<T>)>;

    static NetClient &instance();
    // Has the sign-in follow the address this client talks to (followServiceAddress); the start
    // installs it before storage opens.
    static void installAddressSource();
    // Makes the client at start, before storage opens, with the service address of this run when
    // VELLORA_SERVICE_ADDRESS gives one (the demo service of scripts/run.sh): used while the
    // service-address setting is empty, never stored, and only an address the setting would accept.
    static void makeForThisRun();

    void setOptions(NetOptions options);
    const NetOptions &options() const { return m_options; }
    // Applies the options after a change of them or of the language; the sign-in follows the base
    // address (followServiceAddress).
    void configNet();
    QString baseUrl() const;

    template<class T>
    void get(const QString &path, Mapper<T> mapper, const QObject *context, Done<T> done,
             const Json &queryParameters = Json::object(), bool showErrorToast = true)
    {
        sendService("GET", path, queryParameters, std::nullopt,
                    [this, mapper = std::move(mapper), done = guardedBy(context, std::move(done)), showErrorToast](const Outcome &outcome) {
                        handleBusinessResponse<T>(outcome, mapper, showErrorToast, done);
                    });
    }

    template<class T>
    void post(const QString &path, const Json &data, Mapper<T> mapper, const QObject *context, Done<T> done,
              bool showErrorToast = true)
    {
        sendService("POST", path, Json::object(), data,
                    [this, mapper = std::move(mapper), done = guardedBy(context, std::move(done)), showErrorToast](const Outcome &outcome) {
                        handleBusinessResponse<T>(outcome, mapper, showErrorToast, done);
                    });
    }

    // One request of the endpoint table, its reply read by the mapper.
    template<class T>
    void send(const ServiceRequest &request, Mapper<T> mapper, const QObject *context, Done<T> done)
    {
        if (request.isGet())
            get<T>(request.path, std::move(mapper), context, std::move(done), request.fields, request.showErrorToast);
        else
            post<T>(request.path, request.fields, std::move(mapper), context, std::move(done), request.showErrorToast);
    }
    // One request of the endpoint table whose caller checks the envelope itself.
    void sendEnvelope(const ServiceRequest &request, const QObject *context, Done<NetResponse> done);

    // Without a mapper: the payload itself (possibly null) on success.
    void post(const QString &path, const Json &data, const QObject *context, Done<Json> done, bool showErrorToast = true);

    // The whole envelope whatever its "err": no toast for a non-zero "err", the caller decides.
    void getEnvelope(const QString &path, const Json &queryParameters, const QObject *context, Done<NetResponse> done,
                     bool showErrorToast = true);
    void postEnvelope(const QString &path, const Json &data, const QObject *context, Done<NetResponse> done,
                      bool showErrorToast = true);

    // The raw body text of an absolute https address (http on this machine only); an error toast on
    // failure, a refused address included.
    void getSimple(const QUrl &address, const QObject *context, Done<QString> done);
    // Downloads an absolute https address (http on this machine only) into the destination (folders
    // created); the destination path on success. Never a toast; a refused, failed or cancelled
    // download leaves no file behind.
    void downloadSimple(const QUrl &address, const QString &destination, const QObject *context, Done<QString> done,
                        NetCancelToken *cancelToken = nullptr);

    // Posts a multipart form to an absolute https address (http only on loopback) on the plain
    // connection: no service header, no token. The form is consumed. Nothing on success, else the
    // error, already shown with the toast allowed.
    void postForm(const QUrl &address, QHttpMultiPart *form, const QObject *context,
                  std::function<void(std::optional<NetException>)> done);

    void showNetError(const NetException &error, bool show);
    // Forgets that an error was shown recently (the process starts this way).
    void resetErrorThrottle() { m_errorShownAt.reset(); }

    static constexpr qint64 errorToastIntervalMs = 3000;

private:
    struct Outcome
    {
        std::optional<NetResponse> response;
        NetException error;
    };
    using Finished = std::function<void(QNetworkReply *, const std::optional<NetFailure> &)>;
    using RedirectRule = std::function<bool(const QUrl &target)>;

    NetClient();

    template<class T>
    void handleBusinessResponse(const Outcome &outcome, const Mapper<T> &mapper, bool show, const Done<T> &done)
    {
        std::optional<Json> payload = businessPayload(outcome, show);
        if (!payload || payload->is_null()) {
            done(std::nullopt);
            return;
        }
        std::optional<T> mapped;
        try {
            if constexpr (ObjectRecord<T>)
                beanfields::requireObject(*payload);
            mapped = mapper(*payload);
        } catch (const std::exception &error) {
            // A mapper fails by throwing; the caller gets nothing, like for any other failure.
            mapperFailed(error.what(), show);
        } catch (...) {
            mapperFailed("unknown", show);
        }
        done(std::move(mapped));
    }

    void mapperFailed(const char *reason, bool show);
    // The payload of a successful envelope (possibly null); nothing, after showing the error, else.
    std::optional<Json> businessPayload(const Outcome &outcome, bool show);
    void sendService(const QByteArray &method, const QString &path, const Json &query, const std::optional<Json> &body,
                     std::function<void(const Outcome &)> done);
    // Trusts the extra authorities and leaves every redirect to the rule given to track.
    QNetworkRequest plainRequest(const QUrl &address) const;
    // Follows a redirect only to an address `redirectAllowed` accepts (a refused one fails the
    // request), applies the time-outs and the cancel token, and hands over the finished reply.
    void track(QNetworkReply *reply, NetCancelToken *cancelToken, RedirectRule redirectAllowed, Finished finished);

    NetOptions m_options;
    QNetworkAccessManager m_plain;
    QNetworkAccessManager m_service;
    std::optional<qint64> m_errorShownAt;
};

inline NetClient &netClient()
{
    return NetClient::instance();
}
