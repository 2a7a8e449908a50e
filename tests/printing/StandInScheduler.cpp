/*
 * Relays connections from its own socket to a real scheduler's socket, and can delay or hold each
 * answer after its header, or go down. One thread accepts and each connection gets a thread of its
 * own, which looks at the stop and down flags at least every 100 ms while it polls. Holding is a
 * separate matter of counters under one mutex, with a condition variable that wakes the waiting
 * connections.
 */
#include "StandInScheduler.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// How often the threads look whether the stand-in is going away.
constexpr int lookAgainMs = 100;

// send() may take only part of the data, so the rest is sent in further rounds. MSG_NOSIGNAL turns
// a closed peer into an error instead of a SIGPIPE that would end the test program. A size of 0
// succeeds without sending.
bool sendAll(int socket, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= std::size_t(sent);
    }
    return true;
}

sockaddr_un local(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

int connectTo(const std::string &path)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = local(path);
    if (socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return socket;
    if (socket >= 0)
        ::close(socket);
    return -1;
}

// Guards the list of connection threads. The destructor joins them while holding it, which cannot
// block them because pass() does not take this mutex.
std::mutex &threadsMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

StandInScheduler::StandInScheduler(const QString &socketPath, std::chrono::milliseconds pause)
    : m_socketPath(socketPath.toStdString())
    , m_pause(pause.count())
{
    m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un where = local(address());
    if (m_listener < 0 || !m_folder.isValid()
        || ::bind(m_listener, reinterpret_cast<const sockaddr *>(&where), sizeof where) != 0
        || ::listen(m_listener, 16) != 0)
        return;
    m_listening = true;
    m_acceptor = std::thread([this] { accept(); });
}

StandInScheduler::~StandInScheduler()
{
    // The order matters: the flag ends the loops, releasing the held answers frees threads that
    // wait without polling, and joining the acceptor first means no connection is added while the
    // others are joined. The listener is closed last because the acceptor polls it. A connection
    // in the middle of its pause sleeps that out first.
    m_stopping = true;
    letAllGo();
    if (m_acceptor.joinable())
        m_acceptor.join();
    const std::lock_guard lock(threadsMutex());
    for (std::thread &connection : m_connections)
        connection.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

std::string StandInScheduler::address() const
{
    return m_folder.filePath(QStringLiteral("cups.sock")).toStdString();
}

void StandInScheduler::accept()
{
    while (!m_stopping && !m_down) {
        pollfd waiting{m_listener, POLLIN, 0};
        if (::poll(&waiting, 1, lookAgainMs) != 1)
            continue;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        const std::lock_guard lock(threadsMutex());
        m_connections.emplace_back([this, client] { pass(client); });
    }
}

void StandInScheduler::pass(int client)
{
    // If the real scheduler cannot be reached, the loop is skipped and the client's connection is
    // closed at once.
    const int server = connectTo(m_socketPath);
    // Requests and answers take turns: the next answer's header comes after the next request.
    bool headerDue = true;
    std::string header;
    char buffer[16384];
    while (server >= 0 && !m_stopping && !m_down) {
        pollfd both[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (::poll(both, 2, lookAgainMs) <= 0)
            continue;
        if (both[0].revents != 0) {
            // Goes down before the bytes are read, so the real scheduler does not receive this
            // request.
            if (m_downAtRequest) {
                goDown();
                break;
            }
            const ssize_t read = ::recv(client, buffer, sizeof buffer, 0);
            if (read <= 0 || !sendAll(server, buffer, std::size_t(read)))
                break;
            headerDue = true;
        }
        if (both[1].revents == 0)
            continue;
        const ssize_t read = ::recv(server, buffer, sizeof buffer, 0);
        if (read <= 0)
            break;
        if (!headerDue) {
            if (!sendAll(client, buffer, std::size_t(read)))
                break;
            continue;
        }
        // An interim answer ("100 Continue") passes at once; the final one's header passes, then
        // the pause, then the rest.
        header.append(buffer, std::size_t(read));
        bool passed = true;
        for (std::size_t end = header.find("\r\n\r\n"); passed && end != std::string::npos;
             end = header.find("\r\n\r\n")) {
            const bool interim = header.starts_with("HTTP/1.1 1");
            passed = sendAll(client, header.data(), end + 4);
            header.erase(0, end + 4);
            if (interim)
                continue;
            headerDue = false;
            waitToGoOn();
            if (const std::chrono::milliseconds pause(m_pause.load()); pause > std::chrono::milliseconds::zero()) {
                ++m_pauses;
                std::this_thread::sleep_for(pause);
            }
            // Whatever of the body came along with the header follows now. Emptying the buffer
            // afterwards ends the loop and leaves it ready for the next answer.
            passed = passed && sendAll(client, header.data(), header.size());
            header.clear();
        }
        if (!passed)
            break;
    }
    if (server >= 0)
        ::close(server);
    ::close(client);
}

// May be called more than once; the exchange lets only the first call shut the socket down. The
// descriptor stays open until the destructor, as the acceptor may still be polling it.
void StandInScheduler::goDown()
{
    // A listening socket shut down refuses every connection from then on, as one nobody listens on.
    if (!m_down.exchange(true))
        ::shutdown(m_listener, SHUT_RDWR);
}

void StandInScheduler::holdAnswers()
{
    const std::lock_guard lock(m_holdMutex);
    m_holding = true;
}

int StandInScheduler::answersHeld() const
{
    const std::lock_guard lock(m_holdMutex);
    // Counts every answer that has had to wait so far, including those since released, as it is
    // not lowered again.
    return m_held;
}

void StandInScheduler::letOneGo()
{
    {
        const std::lock_guard lock(m_holdMutex);
        // A release given before an answer is held is kept, and the next held answer uses it and
        // passes without waiting.
        ++m_toLetGo;
    }
    m_letGo.notify_all();
}

void StandInScheduler::letAllGo()
{
    {
        const std::lock_guard lock(m_holdMutex);
        m_holding = false;
    }
    m_letGo.notify_all();
}

void StandInScheduler::waitToGoOn()
{
    std::unique_lock lock(m_holdMutex);
    if (!m_holding)
        return;
    ++m_held;
    // All waiting connections wake together, but each checks again under the mutex, so one release
    // lets one answer through: the first takes it and the others see 0 and wait on. After
    // letAllGo() they pass without using up a release.
    m_letGo.wait(lock, [this] { return !m_holding || m_toLetGo > 0; });
    if (m_holding)
        --m_toLetGo;
}
