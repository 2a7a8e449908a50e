#pragma once
// The sign-in token in use: the one the credential vault keeps for the service address the
// sign-in follows, held in memory while the program runs.

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class TokenVault;

class SessionToken
{
public:
    // Starts over with `vault` (none: tokens live in memory only), no token and no address; the
    // sign-in then follows an address (followServiceAddress), which reads its token.
    static void open(std::shared_ptr<TokenVault> vault);
    // Forgets the vault, the token and the address (at exit, and between tests).
    static void close();

    // The token of the service address in tokenAddress.
    static QString getToken();
    // The service address whose token is in use; nothing before the sign-in followed an address.
    static std::optional<QString> tokenAddress();
    // The token in use becomes the one the vault keeps for `address` (none: signed out): at once
    // nothing, then what the vault answers; `done` runs once it did. Only followServiceAddress
    // calls it, which also tells the account layer and the screens.
    static void useTokenOf(const QString &address, std::function<void()> done);
    // `done` runs once the token in use is known (at once unless the vault is being asked).
    static void whenTokenKnown(std::function<void()> done);
    // Stores the token of the service address in use. The vault answers later; `done` runs once it did (a failed vault keeps the token in memory).
    // The empty text forgets the token at once, whatever the vault answers.
    static void setToken(const QString &token, std::function<void()> done = {});
    // The user's sign-out: the token goes once the vault removed it. False, and still signed in,
    // when the vault refused while it may hold the token (it would sign the user in at next start).
    static void signOut(std::function<void(bool)> done = {});
};
