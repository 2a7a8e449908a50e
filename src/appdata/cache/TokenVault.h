#pragma once
// Where the sign-in tokens are kept: the operating system's credential store, never a settings
// file. Each service address has its own entry, so that a token only ever goes back to the service
// that issued it.

#include <QString>

#include <functional>
#include <optional>

class TokenVault
{
public:
    virtual ~TokenVault() = default;
    // The token of the service at `address`; nothing when none is stored or the stored one cannot
    // be read (both mean signed out).
    virtual void read(const QString &address, std::function<void(std::optional<QString>)> done) = 0;
    // Stores the token of the service at `address` (the empty text removes it); false when the
    // credential store did not answer.
    virtual void write(const QString &address, const QString &token, std::function<void(bool)> done) = 0;
};

// The Secret Service on Linux, the Credential Manager on Windows (through QtKeychain).
class KeychainTokenVault : public TokenVault
{
public:
    explicit KeychainTokenVault(QString service);
    void read(const QString &address, std::function<void(std::optional<QString>)> done) override;
    void write(const QString &address, const QString &token, std::function<void(bool)> done) override;

private:
    QString m_service;
};
