#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: answers GET requests from a table of paths, one
// request per connection.

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QUrl>

class LocalHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Answer
    {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
    };

    explicit LocalHttpServer(QObject *parent = nullptr);

    // Paths not in the table answer 404.
    void route(const QString &path, Answer answer) { _routes.insert(path, std::move(answer)); }
    QUrl url(const QString &path) const;
    int requestCount() const { return _requests; }

private:
    void serve(QTcpSocket *socket);

    QTcpServer _server;
    QHash<QString, Answer> _routes;
    int _requests = 0;
};
