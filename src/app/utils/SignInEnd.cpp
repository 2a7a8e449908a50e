/*
 * Ends a sign-in in a fixed order: the installed user reset runs, the event is queued, then the
 * token is emptied.
 */
#include "SignInEnd.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "EventBus.h"

namespace {

std::function<void()> &userReset()
{
    static std::function<void()> reset;
    return reset;
}

} // namespace

void setSignInUserReset(std::function<void()> reset)
{
    userReset() = std::move(reset);
}

void endSignIn(std::function<void()> then)
{
    // Without an installed reset, the event and the removal still happen.
    if (userReset())
        userReset()();
    eventBus().fire(UserChangeEvent{}); // delivered later, when the token is already gone
    CacheUtil::setToken(QString(), std::move(then));
}
