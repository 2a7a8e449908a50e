#pragma once
// A stand-in for the maker's service on 127.0.0.1, built on Qt HTTP Server: it records every
// request (method, path, query pairs in order, headers in order, raw body) and answers from
// scripted replies (envelopes, HTTP errors, non-JSON bodies, delays) and plain files. It also runs
// with TLS on a certificate the test makes. Used in-process by tests and alone by fake_service.

#include "JsonText.h"

#include <QByteArray>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>
#include <optional>

struct RecordedRequest
{
    QString method;
    QString path;
    QList<QPair<QString, QString>> query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of that name (names compared without case); nothing when absent.
    std::optional<QByteArray> header(const QByteArray &name) const;
    QList<QByteArray> headerNames() const;
};

struct FakeReply
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    // Sent as the "Location" header when not empty.
    QByteArray location;
    int delayMs = 0;

    static FakeReply envelope(const Json &data, qint64 err = 0, const QString &msg = {}, const QString &code = {});
    static FakeReply json(int status, const Json &body);
    static FakeReply text(int status, const QByteArray &body, const QByteArray &contentType = "text/plain");
    // A redirect (301, 302, 307...) to `target`, absolute or relative.
    static FakeReply redirect(int status, const QString &target);
    FakeReply delayed(int milliseconds) const;
};

// A self-signed certificate for 127.0.0.1 made with openssl, for tests only.
struct TestCertificate
{
    QSslCertificate certificate;
    QSslKey key;
    static std::optional<TestCertificate> generate(const QString &folder);
};

class FakeService : public QObject
{
    Q_OBJECT
public:
    explicit FakeService(QObject *parent = nullptr);

    bool listen(quint16 port = 0);
    bool listenTls(const TestCertificate &certificate, quint16 port = 0);
    quint16 port() const { return m_port; }
    QString baseUrl() const;

    // Every request to METHOD path gets this reply until replaced.
    void reply(const QString &method, const QString &path, const FakeReply &reply);
    // Every request to METHOD path gets the reply `answer` makes of it (the demo's library, which
    // answers by the request's query); a standing reply set later replaces it.
    void replyBy(const QString &method, const QString &path, std::function<FakeReply(const RecordedRequest &)> answer);
    // Used once, before the standing reply; several queue up in order.
    void replyOnce(const QString &method, const QString &path, const FakeReply &reply);
    // The answer to a request nothing else answers (404 unless set).
    void setFallback(const FakeReply &reply) { m_fallback = reply; }
    void serveFile(const QString &path, const QByteArray &bytes, const QByteArray &contentType = "application/octet-stream");

    const QList<RecordedRequest> &requests() const { return m_requests; }
    QList<RecordedRequest> requestsTo(const QString &path) const;
    void clearRequests() { m_requests.clear(); }
    // Delayed replies not sent because their client had closed the connection by then.
    int droppedReplies() const { return m_droppedReplies; }
    // Delayed replies whose time has not come yet: none once every late answer has gone out.
    int heldReplies() const { return int(m_held.size()); }

signals:
    void requestRecorded();

private:
    FakeReply answerFor(const RecordedRequest &request);

    QHttpServer m_server;
    quint16 m_port = 0;
    bool m_tls = false;
    QMap<QString, FakeReply> m_standing;
    QMap<QString, std::function<FakeReply(const RecordedRequest &)>> m_computed;
    QMap<QString, std::deque<FakeReply>> m_once;
    FakeReply m_fallback = FakeReply::json(404, Json{{"err", 404}, {"msg", "no scripted reply"}});
    QList<RecordedRequest> m_requests;
    // Delayed answers; released before the server they write to.
    std::vector<std::shared_ptr<QHttpServerResponder>> m_held;
    int m_droppedReplies = 0;
};
