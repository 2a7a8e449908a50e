#pragma once
// A stand-in for a scheduler, on a local socket of its own, that passes each connection on to a
// real scheduler's local socket. It can hold each answer for a while once its header is through
// (as a busy scheduler or a slow network does) before the rest; and it can go down as a killed
// scheduler does while a request is on its way: that request gets no answer, the connections it
// has are dropped, and no connection is taken any more.

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class StandInScheduler
{
public:
    StandInScheduler(const QString &socketPath, std::chrono::milliseconds pause);
    ~StandInScheduler();
    StandInScheduler(const StandInScheduler &) = delete;
    StandInScheduler &operator=(const StandInScheduler &) = delete;

    bool ready() const { return m_listening; }
    // Its local socket, as the package takes a scheduler's address.
    std::string address() const;
    // Answers that paused so far.
    int pauses() const { return m_pauses.load(); }
    // Each answer from now on holds this pause.
    void setPause(std::chrono::milliseconds pause) { m_pause = pause.count(); }
    // From now on each answer waits, once its header is through, until it is let go: a test orders
    // what the client reads against what it does meanwhile.
    void holdAnswers();
    // Answers that have waited so far, let go or not.
    int answersHeld() const;
    // Lets one answer that waits go on, or the next one to come.
    void letOneGo();
    // Lets every answer go on, now and from now on.
    void letAllGo();
    // The stand-in goes down as the next request comes, before any of it is passed on.
    void goDownAtNextRequest() { m_downAtRequest = true; }
    bool down() const { return m_down.load(); }

private:
    void accept();
    void pass(int client);
    void goDown();
    // Waits while answers are held and this one is not let go.
    void waitToGoOn();

    std::string m_socketPath;
    std::atomic<std::chrono::milliseconds::rep> m_pause;
    QTemporaryDir m_folder;
    int m_listener = -1;
    bool m_listening = false;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_downAtRequest{false};
    std::atomic<bool> m_down{false};
    std::atomic<int> m_pauses{0};
    mutable std::mutex m_holdMutex;
    std::condition_variable m_letGo;
    bool m_holding = false;
    int m_held = 0;
    int m_toLetGo = 0;
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;
};
