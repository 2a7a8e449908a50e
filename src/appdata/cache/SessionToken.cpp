#include "SessionToken.h"

#include "TokenVault.h"

#include <utility>
#include <vector>

namespace {

struct SessionState
{
    std::shared_ptr<TokenVault> vault;
    // The service address whose token is in use; nothing until the sign-in followed an address.
    std::optional<QString> tokenAddress;
    QString token;
    // The vault is being asked for the token of tokenAddress; these wait for its answer.
    quint64 read = 0;
    bool reading = false;
    std::vector<std::function<void()>> waiting;
    // The vault may hold a token that would sign the user in again at the next start.
    bool tokenInVault = false;
};

SessionState &session()
{
    static SessionState state;
    return state;
}

} // namespace

void SessionToken::open(std::shared_ptr<TokenVault> vault)
{
    SessionState &state = session();
    state.vault = std::move(vault);
    state.token.clear();
    state.tokenAddress.reset();
}

void SessionToken::close()
{
    session() = SessionState();
}

QString SessionToken::getToken()
{
    return session().token;
}

std::optional<QString> SessionToken::tokenAddress()
{
    return session().tokenAddress;
}

void SessionToken::useTokenOf(const QString &address, std::function<void()> done)
{
    SessionState &state = session();
    state.tokenAddress = address;
    state.token.clear();
    state.tokenInVault = false;
    if (done)
        state.waiting.push_back(std::move(done));
    const auto answered = [] {
        SessionState &now = session();
        now.reading = false;
        for (const std::function<void()> &waiter : std::exchange(now.waiting, {}))
            waiter();
    };
    if (!state.vault) {
        answered();
        return;
    }
    // An answer for an address left meanwhile is dropped; who waited for it waits for this one.
    const quint64 read = ++state.read;
    state.reading = true;
    state.vault->read(address, [vault = std::weak_ptr<TokenVault>(state.vault), read, answered](std::optional<QString> token) {
        SessionState &now = session();
        if (vault.lock() != now.vault || read != now.read)
            return;
        if (now.token.isEmpty()) { // not when a sign-in happened meanwhile
            now.token = token.value_or(QString());
            now.tokenInVault = token.has_value();
        }
        answered();
    });
}

void SessionToken::whenTokenKnown(std::function<void()> done)
{
    if (session().reading)
        session().waiting.push_back(std::move(done));
    else
        done();
}

void SessionToken::setToken(const QString &token, std::function<void()> done)
{
    SessionState &state = session();
    state.token = token;
    if (!state.vault) {
        if (done)
            done();
        return;
    }
    state.vault->write(state.tokenAddress.value_or(QString()), token, [vault = std::weak_ptr<TokenVault>(state.vault), stored = !token.isEmpty(), done = std::move(done)](bool ok) {
        // A refused store keeps whatever the vault held before.
        if (ok && vault.lock() == session().vault)
            session().tokenInVault = stored;
        if (done)
            done();
    });
}

void SessionToken::signOut(std::function<void(bool)> done)
{
    SessionState &state = session();
    const auto finish = [token = state.token, done = std::move(done)](bool signedOut) {
        if (signedOut && session().token == token) // not a sign-in made meanwhile
            session().token.clear();
        if (done)
            done(signedOut);
    };
    if (!state.vault) {
        finish(true);
        return;
    }
    state.vault->write(state.tokenAddress.value_or(QString()), QString(), [vault = std::weak_ptr<TokenVault>(state.vault), finish](bool removed) {
        SessionState &now = session();
        if (vault.lock() != now.vault) {
            finish(false);
            return;
        }
        // A store that refuses while holding nothing of ours (the sign-in lasted for this session
        // only) brings nobody back at the next start.
        const bool signedOut = removed || !now.tokenInVault;
        if (signedOut)
            now.tokenInVault = false;
        finish(signedOut);
    });
}
