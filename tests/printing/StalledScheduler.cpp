#include "StalledScheduler.h"

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

// A connection the kernel completes into the listener's queue, where nobody ever accepts it.
int queuedConnection(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return -1;
    const sockaddr_in address = loopback(port);
    ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    pollfd writable{socket, POLLOUT, 0};
    int error = 0;
    socklen_t length = sizeof error;
    if (::poll(&writable, 1, 10000) != 1 || ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0
        || error != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

} // namespace

StalledScheduler::StalledScheduler(Kind kind)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listener < 0)
        return;
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    // A backlog of 0 holds one completed connection: once that is queued, the kernel drops every
    // further attempt, which the client then retries until its own timeout.
    const int backlog = kind == Kind::neverConnects ? 0 : 16;
    if (::bind(m_listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, backlog) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    if (kind == Kind::neverConnects) {
        const int queued = queuedConnection(m_port);
        if (queued < 0)
            return;
        m_queued.push_back(queued);
    }
    m_ready = true;
}

StalledScheduler::~StalledScheduler()
{
    for (const int socket : m_queued)
        ::close(socket);
    if (m_listener >= 0)
        ::close(m_listener);
}

std::string StalledScheduler::address() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}
