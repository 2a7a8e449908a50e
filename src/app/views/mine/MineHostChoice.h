#pragma once
// The hidden choice of the service address behind the about dialog's logo: a chosen address is
// stored and the application leaves through its exit questions, so that the next start talks to it.

#include <QStringList>

class MineHostChoice
{
public:
    MineHostChoice() = delete;

    // Staging for China, staging, production for China, production.
    static QStringList addresses();
    // Stores `address`, lets the sign-in follow it, and starts the main window's exit walk (the
    // questions about unsaved labels, then the exit confirmation); an address the store refuses
    // changes nothing.
    static void choose(const QString &address);
};
