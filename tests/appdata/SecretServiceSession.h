#pragma once
// A private D-Bus session bus with an unlocked keyring daemon answering on it as the Secret
// Service, both with their files in a folder of their own; both daemons end with the session, and
// with this process should it die first. Only processes given busAddress() reach it: GLib's session
// connection, which the Secret Service client uses, ends its process when its bus goes away, so
// the code under test runs in a child process.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class SecretServiceSession
{
public:
    // The daemons' folder is made inside parentFolder.
    explicit SecretServiceSession(const QString &parentFolder);
    ~SecretServiceSession();
    SecretServiceSession(const SecretServiceSession &) = delete;
    SecretServiceSession &operator=(const SecretServiceSession &) = delete;

    // Starts both daemons and waits until the Secret Service answers with its login keyring; false,
    // with error(), when either cannot start.
    bool start();
    QString error() const { return m_error; }
    // The value of DBUS_SESSION_BUS_ADDRESS that reaches the private bus.
    QString busAddress() const { return m_address; }
    // Where the keyring daemon keeps its keyrings.
    QString keyringFolder() const;

private:
    bool fail(const QString &what, QProcess *process = nullptr);
    bool startBus();
    bool startKeyring();
    bool hasDefaultCollection() const;
    bool waitForSecretService();

    QTemporaryDir m_folder;
    QProcess m_bus;
    QProcess m_keyring;
    QString m_address;
    QString m_error;
};
