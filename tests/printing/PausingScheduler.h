#pragma once
// A scheduler whose every answer pauses after its header: a stand-in on a local socket of its own
// that passes each connection on to a real scheduler's local socket and holds each answer for a
// while once its header is through (as a busy scheduler or a slow network does), before the rest.

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

class PausingScheduler
{
public:
    PausingScheduler(const QString &socketPath, std::chrono::milliseconds pause);
    ~PausingScheduler();
    PausingScheduler(const PausingScheduler &) = delete;
    PausingScheduler &operator=(const PausingScheduler &) = delete;

    bool ready() const { return m_listening; }
    // Its local socket, as the package takes a scheduler's address.
    std::string address() const;
    // Answers that paused so far.
    int pauses() const { return m_pauses.load(); }

private:
    void accept();
    void pass(int client);

    std::string m_socketPath;
    std::chrono::milliseconds m_pause;
    QTemporaryDir m_folder;
    int m_listener = -1;
    bool m_listening = false;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_pauses{0};
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;
};
