/*
 * Lets a later start of the same user pass its arguments to the one already running. claim() first
 * tries to connect: if that works it writes the encoded list and closes, otherwise it listens on
 * the same name itself. On the listening side accept() sets a time and size limit on each
 * connection, and read() runs when the sender disconnects, as the end of the connection is what
 * ends a message. The socket's own properties carry its state: "dropped" for an oversized message,
 * "done" once it was handled.
 */
#include "SingleInstance.h"

#include "JsonText.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>

#include <QtGlobal>

#include <algorithm>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Any fixed identifier: every start of the application meets on it.
constexpr auto socketIdentifier = "vellora-6F1C2D9A-4B7E-4E21-9C3A-8D5B0E7F1A24";

#ifdef Q_OS_UNIX
// A folder of this user only: the socket in it can be reached by nobody else.
bool isPrivateFolder(const QString &folder)
{
    struct stat info {};
    // lstat does not follow a link, so a link to a folder fails the folder test below instead of
    // passing for its target.
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    // The mask 077 covers group and others: mode 0700 passes, while 0750 leaves 050 and is
    // refused.
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

QString privateFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime))
        return runtime;
    const QString own = QDir::tempPath() + QStringLiteral("/vellora-") + QString::number(::geteuid());
    const QByteArray path = QFile::encodeName(own);
    // An existing folder is no failure, since an earlier start may have made it; the check below
    // decides whether it can be used.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    // A folder someone else made in its place (or a link) is not used.
    return isPrivateFolder(own) ? own : QString();
}
#endif

} // namespace

SingleInstance::SingleInstance(QObject *parent)
    : QObject(parent)
{
    // Must be set before listen(), as the options apply when the socket is created.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.setMaxPendingConnections(64);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName()
{
#ifdef Q_OS_UNIX
    const QString folder = privateFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + QLatin1String(socketIdentifier) + QStringLiteral(".sock");
#else
    return QLatin1String(socketIdentifier);
#endif
}

QByteArray SingleInstance::encode(const QStringList &arguments)
{
    Json list = Json::array();
    for (const QString &argument : arguments)
        list.push_back(jsontext::fromQString(argument));
    return QByteArray::fromStdString(jsontext::encode(list));
}

std::optional<QStringList> SingleInstance::decode(const QByteArray &message, QString *error)
{
    // Set beforehand so that valid JSON of another shape, such as an object or [1], has a reason
    // to report too.
    QString reason = QStringLiteral("no JSON array of texts");
    const std::optional<Json> json = jsontext::decode(std::string_view(message.constData(), size_t(message.size())), &reason);
    const bool texts = json && json->is_array()
                       && std::all_of(json->begin(), json->end(), [](const Json &entry) { return entry.is_string(); });
    if (!texts) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    QStringList arguments;
    for (const Json &entry : *json)
        arguments << jsontext::toQString(entry);
    return arguments;
}

SingleInstance::Claim SingleInstance::claim(const QStringList &arguments)
{
    const QString name = serverName();
    if (name.isEmpty()) {
        qDebug("single instance: no private folder for the socket, running without hand-over");
        return Claim::first;
    }
    QLocalSocket running;
    running.connectToServer(name, QIODevice::WriteOnly);
    // Each wait in this branch is limited to 500 ms, so a running instance that hangs delays this
    // start but cannot block it.
    if (running.waitForConnected(connectTimeoutMs)) {
        // Whether the write arrived or not, this start ends: the running instance keeps the user.
        running.write(encode(arguments));
        running.waitForBytesWritten(connectTimeoutMs);
        running.disconnectFromServer();
        // The socket may already be closed here, and Qt does not allow waiting for a disconnect in
        // the unconnected state.
        if (running.state() != QLocalSocket::UnconnectedState)
            running.waitForDisconnected(connectTimeoutMs);
        return Claim::handedOver;
    }
    // Nobody answers: a socket file left by an instance that ended is stale.
    QLocalServer::removeServer(name);
    if (!m_server.listen(name))
        qDebug("single instance: cannot listen (%s), running without hand-over", qPrintable(m_server.errorString()));
    return Claim::first;
}

void SingleInstance::accept()
{
    // One newConnection signal may stand for several waiting connections, so the loop empties the
    // queue.
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        // A child of the socket, so the timer ends with it. It is not restarted when data arrives:
        // the limit covers the whole connection.
        auto *timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, [socket] {
            qWarning("single instance: a later start said nothing in time, dropped");
            socket->abort();
        });
        timeout->start(readTimeoutMs);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() > maxMessageBytes) {
                qWarning("single instance: a hand-over message over %lld bytes, dropped", maxMessageBytes);
                socket->setProperty("dropped", true);
                socket->abort();
            }
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { read(socket); });
        // A quick sender may have written and gone before the signals above were connected; its
        // message is then read here, as no disconnected signal would follow.
        if (socket->state() != QLocalSocket::ConnectedState)
            read(socket);
    }
}

void SingleInstance::read(QLocalSocket *socket)
{
    // Both the disconnected signal and the direct call in accept() can lead here for one socket;
    // the mark lets the message through once.
    if (socket->property("done").toBool())
        return;
    socket->setProperty("done", true);
    const QByteArray message = socket->property("dropped").toBool() ? QByteArray() : socket->readAll();
    // Deleted later because this can run inside one of the socket's own signals.
    socket->deleteLater();
    // A start without arguments still sends "[]", which is not empty, so received is emitted with
    // an empty list and the window comes to the front.
    if (message.isEmpty() || message.size() > maxMessageBytes)
        return;
    QString reason;
    const std::optional<QStringList> arguments = decode(message, &reason);
    if (!arguments) {
        qWarning().noquote() << "single instance: a hand-over message that is" << reason + QStringLiteral(", dropped");
        return;
    }
    emit received(*arguments);
}
