#pragma once
// The end of a sign-in that the user did not ask for: the service reported it over, or the service
// address changed. The token is good for nothing any more and must not reach another service, so
// it is forgotten at once, whatever the credential store answers; the current user goes with it
// and every screen hears of it.

#include <functional>

// The account layer's reset of the current user (the account layer installs it at start).
void setSignInUserReset(std::function<void()> reset);

// Forgets the token, resets the current user and fires UserChangeEvent; `then` runs once the
// credential store answered the removal.
void endSignIn(std::function<void()> then = {});
