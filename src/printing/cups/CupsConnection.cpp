#include "CupsConnection.h"

#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>

namespace pixspool {

namespace {

using Clock = AnswerDeadline::Clock;

std::atomic<std::chrono::milliseconds::rep> &shortenedLimit()
{
    static std::atomic<std::chrono::milliseconds::rep> limit{0};
    return limit;
}

double secondsOf(std::chrono::milliseconds wait)
{
    return std::chrono::duration<double>(wait).count();
}

// Once a wait has given up, libcups may try the request again on its own (a printer's attributes
// are asked once more in an older protocol version): each further wait on the connection then
// gives up after this, instead of after a whole wait of its own.
constexpr double givenUpSeconds = 0.01;

} // namespace

AnswerDeadline::AnswerDeadline(std::chrono::milliseconds limit, Renewal renewal)
    : m_limit(limit)
    , m_renewal(renewal)
    , m_heard(Clock::now().time_since_epoch().count())
{}

void AnswerDeadline::heard()
{
    if (m_renewal == Renewal::never)
        return;
    m_heard = Clock::now().time_since_epoch().count();
    m_silent = false;
}

void AnswerDeadline::resume()
{
    if (!m_silent)
        m_heard = Clock::now().time_since_epoch().count();
}

std::chrono::milliseconds AnswerDeadline::remaining() const
{
    const Clock::time_point heard{Clock::duration(m_heard.load())};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(heard + m_limit - Clock::now());
    return std::max(left, std::chrono::milliseconds::zero());
}

void CancelSignal::cancel()
{
    const std::lock_guard lock(m_mutex);
    ++m_count;
    for (CupsConnection *connection : m_listening)
        connection->interrupt();
}

std::chrono::milliseconds CupsConnection::currentAnswerLimit()
{
    const auto shortened = shortenedLimit().load();
    return shortened > 0 ? std::chrono::milliseconds(shortened) : answerLimit;
}

void CupsConnection::setAnswerLimit(std::chrono::milliseconds limit)
{
    shortenedLimit() = limit.count();
}

std::chrono::milliseconds CupsConnection::limitOf(Wait wait)
{
    const std::chrono::milliseconds limit = currentAnswerLimit();
    return wait == Wait::brief ? std::min(briefWait, limit) : limit;
}

std::chrono::milliseconds CupsConnection::Patience::remaining() const
{
    return run ? std::min(own.remaining(), run->remaining()) : own.remaining();
}

void CupsConnection::Patience::gaveUp()
{
    timedOut = true;
    if (run)
        run->gaveUp();
}

CupsConnection::CupsConnection(const std::string &server, Wait wait, std::shared_ptr<CancelSignal> cancel,
                               std::shared_ptr<AnswerDeadline> run)
    : m_cancel(std::move(cancel))
    , m_patience(new Patience{AnswerDeadline(limitOf(wait)), std::move(run)})
{
    m_patience->connection = this;
    if (m_cancel)
        m_cancelsBefore = m_cancel->count();
    const std::chrono::milliseconds remaining = m_patience->remaining();
    if (remaining <= std::chrono::milliseconds::zero()) {
        m_patience->gaveUp();
        return;
    }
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
                          static_cast<int>(remaining.count()), nullptr);
    if (m_http == nullptr)
        return;
    if (m_cancel) {
        const std::lock_guard lock(m_cancel->m_mutex);
        m_cancel->m_listening.push_back(this);
    }
    ready();
    m_guard = std::thread([this] { guardDeadline(); });
}

CupsConnection::~CupsConnection()
{
    if (m_guard.joinable()) {
        {
            const std::lock_guard lock(m_guardMutex);
            m_closing = true;
        }
        m_guardWake.notify_all();
        m_guard.join();
    }
    if (m_cancel && m_http != nullptr) {
        const std::lock_guard lock(m_cancel->m_mutex);
        std::erase(m_cancel->m_listening, this);
    }
    if (m_http != nullptr)
        httpClose(m_http);
}

bool CupsConnection::ready() const
{
    if (m_http == nullptr)
        return false;
    if (cancelRequested() && !m_patience->throughCancel) {
        m_patience->cancelledWait = true;
        httpSetTimeout(m_http, givenUpSeconds, keepWaiting, m_patience.get());
        return false;
    }
    const std::chrono::milliseconds remaining = m_patience->remaining();
    if (remaining <= std::chrono::milliseconds::zero()) {
        m_patience->gaveUp();
        httpSetTimeout(m_http, givenUpSeconds, keepWaiting, m_patience.get());
        return false;
    }
    // libcups reads an answer's body in waits of this length, each of which ends the read when it
    // passes in silence: shorter than the deadline, a pause inside an answer would lose the answer.
    // Without a callback libcups waits a minute for each answer and then tries again, for ever.
    httpSetTimeout(m_http, secondsOf(remaining), keepWaiting, m_patience.get());
    return true;
}

ipp_t *CupsConnection::request(ipp_t *request, const char *resource) const
{
    ipp_t *response = nullptr;
    if (ready()) {
        const http_status_t sent = cupsSendRequest(m_http, request, resource, ippLength(request));
        if (sent == HTTP_STATUS_CONTINUE || sent == HTTP_STATUS_OK)
            response = cupsGetResponse(m_http, resource);
    }
    ippDelete(request);
    if (response != nullptr)
        heard();
    // An answer cut short ends without asking whether to wait on: the deadline tells.
    else if (m_patience->remaining() <= std::chrono::milliseconds::zero())
        m_patience->gaveUp();
    return response;
}

void CupsConnection::heard() const
{
    m_patience->own.heard();
    if (m_patience->run)
        m_patience->run->heard();
}

void CupsConnection::answerAwaited() const
{
    if (!m_cancel) {
        m_patience->throughCancel = true;
        return;
    }
    const std::lock_guard lock(m_cancel->m_mutex);
    m_patience->throughCancel = true;
}

void CupsConnection::interrupt()
{
    if (m_patience->throughCancel || m_http == nullptr)
        return;
    m_patience->cancelledWait = true;
    endWait();
}

void CupsConnection::endWait()
{
    // libcups answers a shut socket by connecting again and sending its next request (a look-up
    // asks twice), whose wait would take the timeout set while the deadline was far: a second
    // whole wait. Each of its waits reads the timeout as it begins, so it is shortened first.
    httpSetTimeout(m_http, givenUpSeconds, keepWaiting, m_patience.get());
    // Only the reading side: the wait for an answer ends at once, and nothing written later raises
    // a broken pipe.
    ::shutdown(httpGetFd(m_http), SHUT_RD);
}

void CupsConnection::guardDeadline()
{
    std::unique_lock lock(m_guardMutex);
    while (!m_closing) {
        const std::chrono::milliseconds remaining = m_patience->remaining();
        if (remaining <= std::chrono::milliseconds::zero()) {
            m_patience->gaveUp();
            endWait();
            return;
        }
        // Woken early only to close; a deadline moved by an answer is looked at again.
        m_guardWake.wait_for(lock, remaining + std::chrono::milliseconds(1));
    }
}

int CupsConnection::keepWaiting(http_t *http, void *data)
{
    auto *patience = static_cast<Patience *>(data);
    if (!patience->throughCancel && patience->connection->cancelRequested()) {
        patience->cancelledWait = true;
        httpSetTimeout(http, givenUpSeconds, keepWaiting, patience);
        return 0;
    }
    const std::chrono::milliseconds remaining = patience->remaining();
    if (remaining <= std::chrono::milliseconds::zero()) {
        patience->gaveUp();
        httpSetTimeout(http, givenUpSeconds, keepWaiting, patience);
        return 0;
    }
    // Another connection of the run heard the scheduler meanwhile: the wait goes on to the deadline.
    httpSetTimeout(http, secondsOf(remaining), keepWaiting, patience);
    return 1;
}

CupsPrinter::CupsPrinter(const CupsConnection &connection, const std::string &name)
    : m_http(connection.http())
{
    // An empty name would give the default printer.
    if (m_http == nullptr || name.empty() || !connection.ready())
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
    if (m_dest == nullptr) {
        m_gone = destsListed(connection, count);
        return;
    }
    connection.heard();
    if (!connection.ready())
        return;
    m_info = cupsCopyDestInfo(m_http, m_dest);
    if (m_info != nullptr)
        connection.heard();
    else
        m_gone = !connection.unanswered() && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
}

bool destsListed(const CupsConnection &connection, int count)
{
    if (count > 0)
        return true;
    const ipp_status_t status = cupsLastError();
    return !connection.unanswered() && (status <= IPP_STATUS_OK_CONFLICTING || status == IPP_STATUS_ERROR_NOT_FOUND);
}

CupsPrinter::~CupsPrinter()
{
    if (m_info != nullptr)
        cupsFreeDestInfo(m_info);
    if (m_dest != nullptr)
        cupsFreeDests(1, m_dest);
}

} // namespace pixspool
