/*
 * Records requests arriving on a loopback port and answers them from scripted replies, looked up
 * by method and path. The server has no routes of its own, so its missing handler receives every
 * request, has the reply chosen, stores the request, signals it, and then sends at once or holds
 * the responder until a timer fires. Replies can be scripted before or after listening, but the
 * base URL is only usable once listening has succeeded. The replies' factory functions and the
 * throwaway TLS certificate are made here too.
 */
#include "FakeService.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QProcess>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return QStringLiteral("GET");
    case QHttpServerRequest::Method::Put:
        return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete:
        return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Post:
        return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head:
        return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options:
        return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch:
        return QStringLiteral("PATCH");
    default:
        return QStringLiteral("OTHER");
    }
}

// The key is like "GET /api/v1/icon/gather". The method may be scripted in either case, while the
// path must match exactly; the query takes no part.
QString routeKey(const QString &method, const QString &path)
{
    return method.toUpper() + QLatin1Char(' ') + path;
}

// The query pairs as a web server reads them: "+" is a space and percent-escapes are decoded after
// the split, so an escaped "&", "=" or "+" stays part of its value.
QList<QPair<QString, QString>> formDecodedQuery(const QUrl &url)
{
    QList<QPair<QString, QString>> pairs;
    const QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    // Splitting an empty array yields one empty element, which would be recorded as a nameless
    // pair.
    if (query.isEmpty())
        return pairs;
    for (const QByteArray &pair : query.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        // The plus signs have to go before the percent-escapes are decoded: "a+b%2Bc" becomes "a
        // b+c", where the other order would turn the escaped plus into a space as well.
        auto decode = [](QByteArray part) { return QUrl::fromPercentEncoding(part.replace('+', ' ')); };
        // Only the first equals sign separates: "a=b=c" gives "a" and "b=c", and a bare "flag"
        // gives "flag" with an empty value.
        pairs.append({decode(pair.left(equals < 0 ? pair.size() : equals)), equals < 0 ? QString() : decode(pair.mid(equals + 1))});
    }
    return pairs;
}

} // namespace

std::optional<QByteArray> RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

// Names are lower-cased but keep the order received, and a repeated header appears as often as it
// was sent.
QList<QByteArray> RecordedRequest::headerNames() const
{
    QList<QByteArray> names;
    for (const auto &entry : headers)
        names.append(entry.first.toLower());
    return names;
}

// The HTTP status is 200 even with a non-zero err: a failure reported by the service travels in
// the body, while json() and text() script failures at the HTTP level.
FakeReply FakeReply::envelope(const Json &data, qint64 err, const QString &msg, const QString &code)
{
    Json body = Json::object();
    body["err"] = err;
    body["msg"] = msg.toStdString();
    body["code"] = code.toStdString();
    body["data"] = data;
    return json(200, body);
}

FakeReply FakeReply::json(int status, const Json &body)
{
    FakeReply reply;
    reply.status = status;
    reply.body = QByteArray::fromStdString(jsontext::encode(body));
    return reply;
}

FakeReply FakeReply::text(int status, const QByteArray &body, const QByteArray &contentType)
{
    FakeReply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = contentType;
    return reply;
}

FakeReply FakeReply::redirect(int status, const QString &target)
{
    FakeReply reply = text(status, QByteArray());
    reply.location = target.toUtf8();
    return reply;
}

// Changes a copy, so one reply can be scripted both prompt and late.
FakeReply FakeReply::delayed(int milliseconds) const
{
    FakeReply copy = *this;
    copy.delayMs = milliseconds;
    return copy;
}

// Runs the openssl command and blocks until it ends, at most 30 seconds. Both PEM files stay in
// the folder, which must be writable. Gives nothing when openssl cannot start, fails or leaves
// files that do not parse.
std::optional<TestCertificate> TestCertificate::generate(const QString &folder)
{
    const QString certPath = QDir(folder).filePath(QStringLiteral("test-only-cert.pem"));
    const QString keyPath = QDir(folder).filePath(QStringLiteral("test-only-key.pem"));
    QProcess openssl;
    // -nodes leaves the key unencrypted, so it loads below without a passphrase. The address is
    // also given as subjectAltName, since clients check an IP host against that entry.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certPath, QStringLiteral("-days"), QStringLiteral("1"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return std::nullopt;
    QFile cert(certPath);
    QFile key(keyPath);
    if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return std::nullopt;
    TestCertificate result{QSslCertificate(cert.readAll(), QSsl::Pem), QSslKey(key.readAll(), QSsl::Ec, QSsl::Pem)};
    if (result.certificate.isNull() || result.key.isNull())
        return std::nullopt;
    return result;
}

FakeService::FakeService(QObject *parent)
    : QObject(parent)
{
    m_server.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        RecordedRequest recorded;
        recorded.method = methodName(request.method());
        // The path is stored decoded, so a request for "/files/a%20b" is matched by a reply
        // scripted for "/files/a b".
        recorded.path = request.url().path();
        recorded.query = formDecodedQuery(request.url());
        recorded.headers = request.headers();
        recorded.body = request.body();
        // The reply is chosen before the request joins the list, so a replyBy function that looks
        // at requests() sees only the earlier ones.
        const FakeReply answer = answerFor(recorded);
        m_requests.append(recorded);
        emit requestRecorded();

        // Holds the reply by value, because a delayed send runs after this handler has returned.
        auto send = [answer](QHttpServerResponder &target) {
            const auto status = QHttpServerResponder::StatusCode(answer.status);
            if (answer.location.isEmpty())
                target.write(answer.body, answer.contentType.constData(), status);
            else
                target.write(answer.body, {{"Content-Type", answer.contentType}, {"Location", answer.location}}, status);
        };
        if (answer.delayMs <= 0) {
            send(responder);
            return;
        }
        // The responder can only be moved, so shared ownership lets the list keep it alive while
        // the timer merely observes it.
        auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
        m_held.push_back(held);
        // The responder keeps a bare pointer to its connection, which the server frees once the
        // client has gone: a cancelled or timed-out request must not take the process with it.
        QTimer::singleShot(answer.delayMs, this,
                           [this, weak = std::weak_ptr<QHttpServerResponder>(held), connection = QPointer<QTcpSocket>(held->socket()), send] {
                               const std::shared_ptr<QHttpServerResponder> target = weak.lock();
                               if (!target)
                                   return;
                               // Leaves the list whether the reply is sent or dropped, so
                               // heldReplies() counts only pending ones; the local pointer keeps
                               // the responder alive for the send.
                               m_held.erase(std::find(m_held.begin(), m_held.end(), target));
                               if (!connection || connection->state() != QAbstractSocket::ConnectedState) {
                                   ++m_droppedReplies;
                                   return;
                               }
                               send(*target);
                           });
    });
}

bool FakeService::listen(quint16 port)
{
    // With port 0 the system picks a free one, and the port really taken is stored; 0 afterwards
    // means that listening failed.
    m_port = m_server.listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

bool FakeService::listenTls(const TestCertificate &certificate, quint16 port)
{
    // The certificate has to be set before listening starts.
    m_server.sslSetup(certificate.certificate, certificate.key);
    m_tls = true;
    return listen(port);
}

QString FakeService::baseUrl() const
{
    return (m_tls ? QStringLiteral("https://127.0.0.1:") : QStringLiteral("http://127.0.0.1:")) + QString::number(m_port);
}

void FakeService::reply(const QString &method, const QString &path, const FakeReply &reply)
{
    // A computed answer is looked up before a standing one, so it would hide this reply if it
    // stayed. Replies queued by replyOnce are left alone.
    m_computed.remove(routeKey(method, path));
    m_standing.insert(routeKey(method, path), reply);
}

void FakeService::replyBy(const QString &method, const QString &path, std::function<FakeReply(const RecordedRequest &)> answer)
{
    m_standing.remove(routeKey(method, path));
    m_computed.insert(routeKey(method, path), std::move(answer));
}

void FakeService::replyOnce(const QString &method, const QString &path, const FakeReply &reply)
{
    m_once[routeKey(method, path)].push_back(reply);
}

void FakeService::serveFile(const QString &path, const QByteArray &bytes, const QByteArray &contentType)
{
    reply(QStringLiteral("GET"), path, FakeReply::text(200, bytes, contentType));
}

QList<RecordedRequest> FakeService::requestsTo(const QString &path) const
{
    QList<RecordedRequest> matching;
    for (const RecordedRequest &request : m_requests) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

// Queued replies come first, then a computed answer, then the standing reply, then the fallback.
// With a 500 queued over a standing 200, the first request gets 500 and the next 200.
FakeReply FakeService::answerFor(const RecordedRequest &request)
{
    const QString key = routeKey(request.method, request.path);
    auto queued = m_once.find(key);
    // A used-up queue stays in the map, hence the check for empty.
    if (queued != m_once.end() && !queued->empty()) {
        FakeReply answer = queued->front();
        queued->pop_front();
        return answer;
    }
    if (auto computed = m_computed.constFind(key); computed != m_computed.constEnd())
        return (*computed)(request);
    auto standing = m_standing.constFind(key);
    return standing != m_standing.constEnd() ? *standing : m_fallback;
}
