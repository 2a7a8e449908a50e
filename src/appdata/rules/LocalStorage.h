#pragma once
// The start-up order of local storage: the settings store and folders, the template database,
// the locale the language setting decides, the first-run flag, the one-time erasure of the second
// store, and the sign-in token of the service address in effect.

#include <functional>
#include <memory>

class TokenVault;

class LocalStorage
{
public:
    // Opens the stores and folders, reads the first-run flag, erases the second store once per
    // installation and reads the token of the service address in effect from the vault
    // (followServiceAddress); `done` runs once the token is known.
    static bool init(std::shared_ptr<TokenVault> vault, std::function<void()> done = {});
    // Closes storage and forgets the in-memory state (at exit, and between tests).
    static void close();
};
