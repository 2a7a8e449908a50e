#pragma once
// Only one instance of the application runs per user: a later start hands its arguments to the
// running one through a local socket and ends. The socket lives in the user's runtime folder and
// only its owner may connect; a message is one JSON array of texts of bounded size, anything else
// is dropped with a note on the error stream.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QLocalSocket;

class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Claim { first, handedOver };

    // Larger messages are cut off and dropped: no argument list of a start comes near it.
    static constexpr qint64 maxMessageBytes = 64 * 1024;
    // A writer that says nothing for this long is dropped, so it cannot hold the reader.
    static constexpr int readTimeoutMs = 5000;
    static constexpr int connectTimeoutMs = 500;

    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket path of this user: in XDG_RUNTIME_DIR when it is a folder of this user that
    // nobody else may enter, else in a folder of its own under the temporary folder, made
    // user-only; empty when neither can be had.
    static QString serverName();

    // Hands `arguments` to a running instance (Claim::handedOver), or starts listening for later
    // starts (Claim::first). When listening fails the application runs on without hand-over.
    Claim claim(const QStringList &arguments);
    bool isListening() const { return m_server.isListening(); }

    // The message a later start writes: the arguments as one UTF-8 JSON array of texts.
    static QByteArray encode(const QStringList &arguments);
    // Nothing unless `message` is a JSON array whose every entry is a text; then `error`, when
    // given, says why.
    static std::optional<QStringList> decode(const QByteArray &message, QString *error = nullptr);

signals:
    // A later start's argument list, in the order the starts wrote them.
    void received(const QStringList &arguments);

private:
    void accept();
    void read(QLocalSocket *socket);

    QLocalServer m_server;
};
