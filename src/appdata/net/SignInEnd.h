#pragma once
// The end of a sign-in that the user did not ask for: the service reported it over, or the service
// address changed. The token is good for nothing any more and must not reach another service, so
// it is forgotten at once, whatever the credential store answers; the current user goes with it
// and every screen hears of it.

#include <QString>

#include <functional>

// The account layer's reset of the current user (the account layer installs it at start).
void setSignInUserReset(std::function<void()> reset);

// Forgets the token, resets the current user and fires UserChangeEvent; `then` runs once the
// credential store answered the removal.
void endSignIn(std::function<void()> then = {});

// The address the service client talks to now (installed as the program starts,
// NetClient::installAddressSource; without it the address is the empty text).
void setServiceAddressSource(std::function<QString()> source);

// The sign-in follows the service address in effect: every token is kept under the address that
// issued it and used with no other. Run after anything that may change the address (opening
// storage, the address setting, the client's options, the language). When the address is another
// than the one whose token is in use, the current user goes, the token kept for the new address
// (if any) takes over, and every screen hears of it; `then` runs once that token is known.
void followServiceAddress(std::function<void()> then = {});

// Stores the service address setting (CacheUtil::storeHost) and has the sign-in follow the
// address then in effect; `followed` runs once it did. False, and nothing changed, for an address
// the setting refuses.
bool changeServiceHost(const QString &host, std::function<void()> followed = {});
