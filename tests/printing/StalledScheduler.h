#pragma once
// A print scheduler that never takes part: a TCP port on 127.0.0.1 to which the print system's
// connections hang. `neverConnects`: the port's queue of connections is full, so a new connection
// never completes (a host that is down, or a firewall that drops what it does not let through);
// `neverAnswers`: a connection completes, but no byte ever comes back (a scheduler that hangs).

#include <string>
#include <vector>

class StalledScheduler
{
public:
    enum class Kind { neverConnects, neverAnswers };

    explicit StalledScheduler(Kind kind);
    ~StalledScheduler();
    StalledScheduler(const StalledScheduler &) = delete;
    StalledScheduler &operator=(const StalledScheduler &) = delete;

    // False when the port could not be set up as asked.
    bool ready() const { return m_ready; }
    // "127.0.0.1:<port>", as the package takes a scheduler's address.
    std::string address() const;

private:
    int m_listener = -1;
    int m_port = 0;
    std::vector<int> m_queued;
    bool m_ready = false;
};
