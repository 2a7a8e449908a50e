#include "CupsConnection.h"

#include <algorithm>
#include <cstdlib>

namespace pixspool {

namespace {

using Clock = std::chrono::steady_clock;

// A cancel is noticed within this much of a wait.
constexpr std::chrono::milliseconds cancelCheck{200};

std::atomic<std::chrono::milliseconds::rep> &shortenedLimit()
{
    static std::atomic<std::chrono::milliseconds::rep> limit{0};
    return limit;
}

} // namespace

std::chrono::milliseconds CupsConnection::currentAnswerLimit()
{
    const auto shortened = shortenedLimit().load();
    return shortened > 0 ? std::chrono::milliseconds(shortened) : answerLimit;
}

void CupsConnection::setAnswerLimit(std::chrono::milliseconds limit)
{
    shortenedLimit() = limit.count();
}

CupsConnection::CupsConnection(const std::string &server, Wait wait, std::function<bool()> cancelled)
    : m_patience(std::make_unique<Patience>())
{
    const std::chrono::milliseconds limit = currentAnswerLimit();
    m_patience->limit = wait == Wait::brief ? std::min(briefWait, limit) : limit;
    m_patience->cancelled = std::move(cancelled);
    heard();
    const char *host = server.empty() ? cupsServer() : server.c_str();
    int port = ippPort();
    std::string name = host;
    // "host:port" names its port; a socket path has none.
    if (const auto colon = name.rfind(':');
        host[0] != '/' && colon != std::string::npos && name.find(']') == std::string::npos) {
        port = std::atoi(name.c_str() + colon + 1);
        name.resize(colon);
    }
    m_http = httpConnect2(name.c_str(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1,
                          static_cast<int>(m_patience->limit.count()), nullptr);
    // Without a callback libcups waits a minute for each answer and then tries again, for ever.
    // The callback is asked after each stretch of silence: often enough to notice a cancel soon.
    if (m_http != nullptr)
        httpSetTimeout(m_http, std::chrono::duration<double>(std::min(m_patience->limit, cancelCheck)).count(),
                       keepWaiting, m_patience.get());
}

CupsConnection::~CupsConnection()
{
    if (m_http != nullptr)
        httpClose(m_http);
}

void CupsConnection::heard() const
{
    m_patience->since = Clock::now().time_since_epoch().count();
}

int CupsConnection::keepWaiting(http_t *, void *data)
{
    auto *patience = static_cast<Patience *>(data);
    if (!patience->throughCancel && patience->cancelled && patience->cancelled()) {
        patience->cancelledWait = true;
        return 0;
    }
    const Clock::time_point since{Clock::duration(patience->since.load())};
    if (Clock::now() - since >= patience->limit) {
        patience->timedOut = true;
        return 0;
    }
    return 1;
}

CupsPrinter::CupsPrinter(const CupsConnection &connection, const std::string &name)
    : m_http(connection.http())
{
    // An empty name would give the default printer.
    if (m_http == nullptr || name.empty())
        return;
    // Not asked by name: a printer the scheduler does not tell of (or does not answer about) is
    // then looked for again at the user's configured scheduler, through a connection of libcups's
    // own that waits for ever; a scheduler that stops answering would hold the operation past its
    // wait and past a cancel. The list comes through this connection alone.
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(m_http, &dests);
    if (cups_dest_t *found = cupsGetDest(name.c_str(), nullptr, count, dests))
        cupsCopyDest(found, 0, &m_dest);
    cupsFreeDests(count, dests);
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
