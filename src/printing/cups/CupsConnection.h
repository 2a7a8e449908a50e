#pragma once
// One connection to a CUPS scheduler, and a printer looked up through it with its capabilities.
// Every operation of the backend opens its own, so that print workers and the user-interface
// thread never share one.

#include <cups/cups.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pixspool {

class CupsConnection;

// The time by which the scheduler must have answered again: the limit after its last answer. The
// connections of one print run share one, so that a scheduler that falls silent costs the run one
// limit, however many requests (the job, the watch's readings, a cancel) meet the silence.
class AnswerDeadline
{
public:
    using Clock = std::chrono::steady_clock;

    // Whether an answer starts the limit anew, or the limit counts from the start whatever comes.
    enum class Renewal { byAnswers, never };

    explicit AnswerDeadline(std::chrono::milliseconds limit, Renewal renewal = Renewal::byAnswers);

    // The scheduler answered (or took the request's data): the limit starts anew, unless it never
    // does.
    void heard();
    // A step of the run begins after a pause of its own (the next label, the reading of the jobs'
    // ends): the limit starts anew, unless a wait already gave up on the scheduler's silence.
    void resume();
    // A wait gave up: the deadline has passed.
    void gaveUp() { m_silent = true; }
    // Zero once the deadline has passed.
    std::chrono::milliseconds remaining() const;

private:
    std::chrono::milliseconds m_limit;
    Renewal m_renewal;
    std::atomic<Clock::rep> m_heard;
    std::atomic<bool> m_silent{false};
};

// The Cancel of the prints of one package: every connection that listens to it and is not awaiting
// an answer the scheduler acts on gives up its wait at once, without waiting for the wait to end.
class CancelSignal
{
public:
    void cancel();
    unsigned count() const { return m_count.load(); }

private:
    friend class CupsConnection;
    std::atomic<unsigned> m_count{0};
    std::mutex m_mutex;
    std::vector<CupsConnection *> m_listening;
};

class CupsConnection
{
public:
    // How long the operation waits for the scheduler. Listing printers and opening the preferences
    // dialog give up after a few seconds, so that an unreachable scheduler leaves the printer list
    // empty soon; a print (its resolution, its job) waits up to the answer limit.
    enum class Wait { brief, job };
    static constexpr std::chrono::milliseconds briefWait{3000};
    static constexpr std::chrono::milliseconds answerLimit{30000};

    // The limit in force: answerLimit, unless a test shortened it (zero restores it). A brief wait
    // is never longer than the limit.
    static std::chrono::milliseconds currentAnswerLimit();
    static void setAnswerLimit(std::chrono::milliseconds limit);
    static std::chrono::milliseconds limitOf(Wait wait);

    // The scheduler's address: a host (with ":port"), or the path of its local socket; empty for
    // the user's configured scheduler. `cancel`, when given, stops the connection's waits once it
    // fires after the connection was made. `run`, when given, is the deadline shared with the other
    // connections of a print run, besides the connection's own wait.
    CupsConnection(const std::string &server, Wait wait, std::shared_ptr<CancelSignal> cancel = {},
                   std::shared_ptr<AnswerDeadline> run = {});
    ~CupsConnection();
    CupsConnection(const CupsConnection &) = delete;
    CupsConnection &operator=(const CupsConnection &) = delete;

    // Null when the scheduler cannot be reached.
    http_t *http() const { return m_http; }

    // Before each request (and each look-up): the connection waits for the whole answer until the
    // deadline, whatever pauses the answer holds. False, and nothing is to be asked, once the
    // deadline has passed or the connection was cancelled.
    bool ready() const;
    // One request (freed here) and the scheduler's answer, or null when none came in time. Unlike
    // cupsDoRequest, the request is not sent again when an answer is cut short: that would take a
    // whole wait more.
    ipp_t *request(ipp_t *request, const char *resource) const;
    // The scheduler answered, or took data of the request.
    void heard() const;
    // The request in flight was handed over whole: the scheduler acts on it whatever the operation
    // does now, so its answer is awaited through a cancel (within the wait), to act on it in turn.
    void answerAwaited() const;
    // True once the operation was cancelled, whether or not a wait noticed it.
    bool cancelRequested() const { return m_cancel && m_cancel->count() != m_cancelsBefore; }
    // Why the last request failed: no answer within the wait, or none at all: no connection, or the
    // scheduler went with the request on its way and could not be reached again (a crash); else
    // the operation was cancelled. A scheduler that answered with a refusal is neither.
    bool unanswered() const
    {
        return m_http == nullptr || m_patience->timedOut || httpGetStatus(m_http) == HTTP_STATUS_ERROR;
    }
    bool cancelled() const { return m_patience->cancelledWait; }

private:
    friend class CancelSignal;

    struct Patience
    {
        AnswerDeadline own;
        std::shared_ptr<AnswerDeadline> run;
        std::atomic<bool> timedOut = false;
        std::atomic<bool> cancelledWait = false;
        bool throughCancel = false;
        const CupsConnection *connection = nullptr;

        std::chrono::milliseconds remaining() const;
        // No answer came in time.
        void gaveUp();
    };
    static int keepWaiting(http_t *, void *patience);
    // From the cancelling thread, with the signal's lock held: the wait in progress ends at once.
    void interrupt();
    // The connection's own thread: once the deadline passes, the wait in progress ends at once.
    // libcups asks the timeout callback only after some of its waits: after reading part of an
    // answer it waits a whole timeout again without asking, to flush the rest.
    void guardDeadline();
    // From the cancelling or the guarding thread: the wait in progress ends at once, and so does
    // each wait libcups begins on the connection after it.
    void endWait();

    http_t *m_http = nullptr;
    std::mutex m_guardMutex;
    std::condition_variable m_guardWake;
    bool m_closing = false;
    std::thread m_guard;
    std::shared_ptr<CancelSignal> m_cancel;
    unsigned m_cancelsBefore = 0;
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

    // False when the scheduler does not know the printer, did not answer or refused to tell.
    bool exists() const { return m_dest != nullptr && m_info != nullptr; }
    // The scheduler answered that it has no such printer: its list came without it, or it said so
    // of the printer itself.
    bool gone() const { return m_gone; }
    http_t *http() const { return m_http; }
    cups_dest_t *dest() const { return m_dest; }
    cups_dinfo_t *info() const { return m_info; }

private:
    http_t *m_http;
    cups_dest_t *m_dest = nullptr;
    cups_dinfo_t *m_info = nullptr;
    bool m_gone = false;
};

// Whether cupsGetDests2 through the connection, which found `count` printers, had the scheduler's
// list: a scheduler without printers answers "not found"; any other failure (a wait that gave up,
// a scheduler that could not be reached) is no list.
bool destsListed(const CupsConnection &connection, int count);

} // namespace pixspool
