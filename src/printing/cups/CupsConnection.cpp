#include "CupsConnection.h"

#include <cstdlib>

namespace pixspool {

namespace {

constexpr int jobConnectMs = 30000;

// Gives up the wait for an answer that has not come within the connection's timeout.
int giveUp(http_t *, void *)
{
    return 0;
}

} // namespace

CupsConnection::CupsConnection(const std::string &server, Wait wait)
{
    const char *host = server.empty() ? cupsServer() : server.c_str();
    int port = ippPort();
    std::string name = host;
    // "host:port" names its port; a socket path has none.
    if (const auto colon = name.rfind(':');
        host[0] != '/' && colon != std::string::npos && name.find(']') == std::string::npos) {
        port = std::atoi(name.c_str() + colon + 1);
        name.resize(colon);
    }
    const bool brief = wait == Wait::brief;
    m_http = httpConnect2(name.c_str(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1,
                          brief ? briefWaitMs : jobConnectMs, nullptr);
    // Without a callback libcups waits a minute for each answer and then tries again.
    if (m_http != nullptr && brief)
        httpSetTimeout(m_http, briefWaitMs / 1000.0, giveUp, nullptr);
}

CupsConnection::~CupsConnection()
{
    if (m_http != nullptr)
        httpClose(m_http);
}

CupsPrinter::CupsPrinter(const CupsConnection &connection, const std::string &name)
    : m_http(connection.http())
{
    // An empty name would give the default printer.
    if (m_http == nullptr || name.empty())
        return;
    m_dest = cupsGetNamedDest(m_http, name.c_str(), nullptr);
    if (m_dest != nullptr)
        m_info = cupsCopyDestInfo(m_http, m_dest);
}

CupsPrinter::~CupsPrinter()
{
    if (m_info != nullptr)
        cupsFreeDestInfo(m_info);
    if (m_dest != nullptr)
        cupsFreeDests(1, m_dest);
}

} // namespace pixspool
