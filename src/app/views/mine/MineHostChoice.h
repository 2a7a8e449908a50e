#pragma once
// The hidden choice of the service address behind the about dialog's logo: a chosen address is
// stored and the application ends at once, so that the next start talks to it.

#include <QStringList>

#include <functional>

class MineHostChoice
{
public:
    MineHostChoice() = delete;

    // Staging for China, staging, production for China, production.
    static QStringList addresses();
    // How the process ends after a choice (std::_Exit by default); tests put a recorder here.
    using ProcessEnd = std::function<void(int code)>;
    static void setProcessEnd(ProcessEnd end);
    // Stores `address`, lets the credential store forget the token, and ends the process with code
    // 0; an address the store refuses ends nothing.
    static void choose(const QString &address);
};
