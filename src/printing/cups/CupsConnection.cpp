#include "CupsConnection.h"

#include <cstdlib>

namespace pixspool {

CupsConnection::CupsConnection(const std::string &server)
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
    m_http = httpConnect2(name.c_str(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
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
