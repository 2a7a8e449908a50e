#pragma once
// Where the sign-in token is kept: the operating system's credential store, never a settings file.

#include <QString>

#include <functional>
#include <optional>

class TokenVault
{
public:
    virtual ~TokenVault() = default;
    // Nothing when no token is stored or the stored one cannot be read (both mean signed out).
    virtual void read(std::function<void(std::optional<QString>)> done) = 0;
    // Stores the token (the empty text removes it); false when the credential store did not answer.
    virtual void write(const QString &token, std::function<void(bool)> done) = 0;
};

// The Secret Service on Linux, the Credential Manager on Windows (through QtKeychain).
class KeychainTokenVault : public TokenVault
{
public:
    explicit KeychainTokenVault(QString service);
    void read(std::function<void(std::optional<QString>)> done) override;
    void write(const QString &token, std::function<void(bool)> done) override;

private:
    QString m_service;
};
