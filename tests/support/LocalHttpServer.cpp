/*
 * Accepts connections on a free loopback port, gathers each request until its headers are
 * complete, looks the path up in the route table, writes one reply and closes. Routes can be added
 * after construction, since the table is read per request.
 */
#include "LocalHttpServer.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer(QObject *parent)
    : QObject(parent)
{
    _server.listen(QHostAddress::LocalHost, 0);
    connect(&_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = _server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl LocalHttpServer::url(const QString &path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(_server.serverPort());
    url.setPath(path);
    return url;
}

void LocalHttpServer::serve(QTcpSocket *socket)
{
    // A request may arrive in several pieces, so the bytes so far are kept on the socket itself.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    ++_requests;
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    // "GET /a HTTP/1.1" gives "/a"; a query string would count as part of the path.
    const QString path = requestLine.size() > 1 ? QString::fromUtf8(requestLine[1]) : QString();
    const Answer answer = _routes.value(path, Answer{404, "text/plain", "not found"});
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + (answer.status == 200 ? " OK" : " Error")
                       + "\r\nContent-Type: " + answer.contentType
                       + "\r\nContent-Length: " + QByteArray::number(answer.body.size())
                       + "\r\nConnection: close\r\n\r\n" + answer.body;
    socket->write(reply);
    // Closes only after the pending reply has been written.
    socket->disconnectFromHost();
}
