#pragma once
// One connection to a CUPS scheduler, and a printer looked up through it with its capabilities.
// Every operation of the backend opens its own, so that print workers and the user-interface
// thread never share one.

#include <cups/cups.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace pixspool {

class CupsConnection
{
public:
    // How long the operation waits for the scheduler. Listing printers and opening the preferences
    // dialog give up after a few seconds, so that an unreachable scheduler leaves the printer list
    // empty soon; a print (its resolution, its job) waits up to the answer limit for each answer.
    enum class Wait { brief, job };
    static constexpr std::chrono::milliseconds briefWait{3000};
    static constexpr std::chrono::milliseconds answerLimit{30000};

    // The limit in force: answerLimit, unless a test shortened it (zero restores it). A brief wait
    // is never longer than the limit.
    static std::chrono::milliseconds currentAnswerLimit();
    static void setAnswerLimit(std::chrono::milliseconds limit);

    // The scheduler's address: a host (with ":port"), or the path of its local socket; empty for
    // the user's configured scheduler. `cancelled`, when given, is asked while the connection waits:
    // once it answers true the wait gives up.
    CupsConnection(const std::string &server, Wait wait, std::function<bool()> cancelled = {});
    ~CupsConnection();
    CupsConnection(const CupsConnection &) = delete;
    CupsConnection &operator=(const CupsConnection &) = delete;

    // Null when the scheduler cannot be reached.
    http_t *http() const { return m_http; }

    // The scheduler answered, or the operation moved on to its next request: the wait starts anew.
    void heard() const;
    // The request in flight was handed over whole: the scheduler acts on it whatever the operation
    // does now, so its answer is awaited through a cancel (within the wait), to act on it in turn.
    void answerAwaited() const { m_patience->throughCancel = true; }
    // True once the operation was cancelled, whether or not a wait noticed it.
    bool cancelRequested() const { return m_patience->cancelled && m_patience->cancelled(); }
    // Why the last wait gave up: no answer within the wait (also: no connection at all), or the
    // operation was cancelled.
    bool unanswered() const { return m_http == nullptr || m_patience->timedOut; }
    bool cancelled() const { return m_patience->cancelledWait; }

private:
    struct Patience
    {
        std::chrono::milliseconds limit;
        std::function<bool()> cancelled;
        std::atomic<std::chrono::steady_clock::rep> since{0};
        bool timedOut = false;
        bool cancelledWait = false;
        bool throughCancel = false;
    };
    static int keepWaiting(http_t *, void *patience);

    http_t *m_http = nullptr;
    // Handed to libcups's wait: its address stays put.
    std::unique_ptr<Patience> m_patience;
};

// A printer of the scheduler with its capabilities, looked up once.
class CupsPrinter
{
public:
    CupsPrinter(const CupsConnection &connection, const std::string &name);
    ~CupsPrinter();
    CupsPrinter(const CupsPrinter &) = delete;
    CupsPrinter &operator=(const CupsPrinter &) = delete;

    // False when the scheduler does not know the printer.
    bool exists() const { return m_dest != nullptr && m_info != nullptr; }
    http_t *http() const { return m_http; }
    cups_dest_t *dest() const { return m_dest; }
    cups_dinfo_t *info() const { return m_info; }

private:
    http_t *m_http;
    cups_dest_t *m_dest = nullptr;
    cups_dinfo_t *m_info = nullptr;
};

} // namespace pixspool
