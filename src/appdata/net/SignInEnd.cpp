#include "SignInEnd.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "EventBus.h"
#include "SessionToken.h"

namespace {

std::function<void()> &userReset()
{
    static std::function<void()> reset;
    return reset;
}

std::function<QString()> &addressSource()
{
    static std::function<QString()> source;
    return source;
}

void resetUser()
{
    if (userReset())
        userReset()();
}

} // namespace

void setSignInUserReset(std::function<void()> reset)
{
    userReset() = std::move(reset);
}

void endSignIn(std::function<void()> then)
{
    resetUser();
    eventBus().fire(UserChangeEvent{}); // delivered later, when the token is already gone
    SessionToken::setToken(QString(), std::move(then));
}

void setServiceAddressSource(std::function<QString()> source)
{
    addressSource() = std::move(source);
}

void followServiceAddress(std::function<void()> then)
{
    const QString address = addressSource() ? addressSource()() : QString();
    const std::optional<QString> previous = SessionToken::tokenAddress();
    if (previous == address) {
        if (then)
            SessionToken::whenTokenKnown(std::move(then));
        return;
    }
    // Storage opening takes the address's token as it finds it; nobody was shown before.
    const bool switching = previous.has_value();
    const bool wasSignedIn = !SessionToken::getToken().isEmpty();
    if (switching && wasSignedIn) {
        resetUser();
        // The profile kept for a failed profile request belongs to the other service's account.
        CacheUtil::setUserData(std::nullopt);
    }
    SessionToken::useTokenOf(address, [switching, wasSignedIn, then = std::move(then)] {
        if (switching && (wasSignedIn || !SessionToken::getToken().isEmpty()))
            eventBus().fire(UserChangeEvent{});
        if (then)
            then();
    });
}

bool changeServiceHost(const QString &host, std::function<void()> followed)
{
    if (!CacheUtil::storeHost(host))
        return false;
    followServiceAddress(std::move(followed));
    return true;
}
