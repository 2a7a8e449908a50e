#include "CupsJobWatch.h"

#include "CupsConnection.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace pixspool {

namespace {

// The subscription of the whole scheduler, not of one queue: a queue's own goes with the queue.
constexpr const char *schedulerUri = "ipp://localhost/";

std::atomic<std::chrono::seconds::rep> &shortenedLease()
{
    static std::atomic<std::chrono::seconds::rep> lease{0};
    return lease;
}

using Response = std::unique_ptr<ipp_t, decltype(&ippDelete)>;

ipp_t *requestOf(ipp_op_t operation)
{
    ipp_t *request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, schedulerUri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

// The answer, or null when the scheduler did not answer in time; the request is the call's to free.
Response ask(const CupsConnection &connection, ipp_t *request)
{
    return {connection.request(request, "/"), ippDelete};
}

bool succeeded(const Response &response)
{
    // Any of the successful statuses, "events complete" among them.
    return response && ippGetStatusCode(response.get()) < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

// The scheduler answered that it does not know the subscription (any more).
bool unknown(const Response &response)
{
    return response && ippGetStatusCode(response.get()) == IPP_STATUS_ERROR_NOT_FOUND;
}

// The scheduler tells of a job's end only when asked: it answers a request for the events of a
// subscription at once, whether or not one came. A job it is printing is asked about again after
// this pause, which spares the scheduler a stream of requests; the job's end, not the pause,
// decides what the run tells.
constexpr std::chrono::milliseconds askAgain{200};

ipp_t *subscriptionRequest(ipp_op_t operation, int subscription)
{
    ipp_t *request = requestOf(operation);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", subscription);
    return request;
}

} // namespace

CupsJobWatch::CupsJobWatch(std::string server, std::string printer)
    : m_server(std::move(server))
    , m_printer(std::move(printer))
    , m_deadline(std::make_shared<AnswerDeadline>(CupsConnection::limitOf(CupsConnection::Wait::job)))
    , m_giveUp(std::make_shared<CancelSignal>())
{}

CupsJobWatch::~CupsJobWatch()
{
    stopRenewing();
}

std::chrono::seconds CupsJobWatch::currentLease()
{
    const auto shortened = shortenedLease().load();
    return shortened > 0 ? std::chrono::seconds(shortened) : lease;
}

void CupsJobWatch::setLease(std::chrono::seconds lease)
{
    shortenedLease() = lease.count();
}

JobFate CupsJobWatch::fateOf(int state) const
{
    if (state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED)
        return m_missed ? JobFate::unknown : JobFate::dropped;
    return JobFate::kept;
}

void CupsJobWatch::beforeJob(const CupsConnection &connection)
{
    const std::lock_guard lock(m_mutex);
    if (!std::exchange(m_asked, true))
        subscribe(connection);
    else if (!readEnds(connection))
        subscribeAgain(connection);
}

void CupsJobWatch::subscribe(const CupsConnection &connection)
{
    ipp_t *request = requestOf(IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS);
    ippAddString(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr, "ippget");
    ippAddString(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events", nullptr, "job-completed");
    ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration",
                  int(currentLease().count()));
    m_leased = std::chrono::steady_clock::now();
    const Response response = ask(connection, request);
    if (!succeeded(response))
        return;
    if (ipp_attribute_t *id = ippFindAttribute(response.get(), "notify-subscription-id", IPP_TAG_INTEGER))
        m_subscription = ippGetInteger(id, 0);
    if (m_subscription > 0 && !m_renewer.joinable())
        m_renewer = std::thread([this] { keepLeased(); });
}

void CupsJobWatch::subscribeAgain(const CupsConnection &connection)
{
    m_missed = true;
    m_subscription = 0;
    m_nextEvent = 1;
    subscribe(connection);
}

void CupsJobWatch::keepLeased()
{
    std::unique_lock lock(m_mutex);
    auto due = m_leased + currentLease() / 3;
    while (!m_wake.wait_until(lock, due, [this] { return m_ending; })) {
        // A renewal that gets no answer is tried again after the same time: the lease has room
        // for two. Without a subscription (one made again was refused) there is none to renew.
        due = std::chrono::steady_clock::now() + currentLease() / 3;
        const int renewing = m_subscription;
        if (renewing <= 0)
            continue;
        // The scheduler is asked without the lock: the run's jobs and readings go on meanwhile.
        lock.unlock();
        const CupsConnection connection(m_server, CupsConnection::Wait::job, m_giveUp, m_deadline);
        lock.lock();
        // An end that came while the connection was being made may have missed it.
        if (m_ending)
            return;
        lock.unlock();
        ipp_t *request = subscriptionRequest(IPP_OP_RENEW_SUBSCRIPTION, renewing);
        ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration",
                      int(currentLease().count()));
        const auto asked = std::chrono::steady_clock::now();
        const Response response = ask(connection, request);
        lock.lock();
        // Made again meanwhile by a reading that found it gone.
        if (m_ending || m_subscription != renewing)
            continue;
        if (succeeded(response)) {
            m_leased = asked;
            due = asked + currentLease() / 3;
        } else if (unknown(response)) {
            subscribeAgain(connection);
            due = m_leased + currentLease() / 3;
        }
    }
}

void CupsJobWatch::stopRenewing()
{
    // A reading of the jobs' ends holds the lock while it waits for an answer, as long as the run's
    // limit: its wait and a renewal's are cut short before the lock is taken, so a watch that ends
    // meanwhile (the program quits) waits for neither.
    m_giveUp->cancel();
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    if (m_renewer.joinable())
        m_renewer.join();
}

void CupsJobWatch::jobMade(int id, bool whole)
{
    const std::lock_guard lock(m_mutex);
    m_jobs.push_back({id, whole});
}

bool CupsJobWatch::readEnds(const CupsConnection &connection)
{
    if (m_subscription <= 0)
        return true;
    ipp_t *request = requestOf(IPP_OP_GET_NOTIFICATIONS);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids", m_subscription);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-sequence-numbers", m_nextEvent);
    const Response response = ask(connection, request);
    if (!response)
        return true;
    // The subscription is gone (its lease ran out), or the scheduler refused: whatever it kept is
    // lost.
    if (!succeeded(response)) {
        m_missed = true;
        return !unknown(response);
    }
    // One group of attributes an event, each starting with its sequence number.
    int job = 0;
    int state = 0;
    const auto keep = [&] {
        if (job > 0 && state >= IPP_JSTATE_CANCELED)
            m_ended.emplace(job, fateOf(state));
        job = 0;
        state = 0;
    };
    for (ipp_attribute_t *attribute = ippFirstAttribute(response.get()); attribute != nullptr;
         attribute = ippNextAttribute(response.get())) {
        if (ippGetGroupTag(attribute) != IPP_TAG_EVENT_NOTIFICATION || ippGetName(attribute) == nullptr)
            continue;
        const std::string name = ippGetName(attribute);
        if (name == "notify-sequence-number") {
            keep();
            const int sequence = ippGetInteger(attribute, 0);
            // The scheduler dropped the events before this one to keep its last ones.
            if (sequence > m_nextEvent)
                m_missed = true;
            m_nextEvent = std::max(m_nextEvent, sequence + 1);
        } else if (name == "notify-job-id") {
            job = ippGetInteger(attribute, 0);
        } else if (name == "job-state") {
            state = ippGetInteger(attribute, 0);
        }
    }
    keep();
    return true;
}

std::vector<JobFate> CupsJobWatch::fates()
{
    std::unique_lock lock(m_mutex);
    m_deadline->resume();
    // A job the printer is printing is followed to its end for as long as any answer of the run may
    // take, however often the scheduler answers meanwhile.
    const auto followedUntil = std::chrono::steady_clock::now() + CupsConnection::limitOf(CupsConnection::Wait::job);
    // Waits as long as any answer of the run may: a job's end that a slow scheduler tells late is
    // still its end, and a job whose end went untold would count as kept.
    const CupsConnection connection(m_server, CupsConnection::Wait::job, m_giveUp, m_deadline);
    readEnds(connection);
    std::vector<JobFate> told;
    // The jobs the printer is printing: where each stands in `told`, kept until it ends.
    std::vector<std::size_t> printing;
    // The jobs taken whole whose end was not told: waiting or printing.
    std::vector<std::size_t> notEnded;
    // Once the scheduler has not answered, it is not asked again: the run's deadline has passed.
    bool answering = connection.http() != nullptr && !connection.unanswered();
    // Every end since the first job was told, up to now: a job taken whole with none told has not
    // ended.
    const bool endsTold = answering && m_subscription > 0 && !m_missed;
    for (const Job &job : m_jobs) {
        // Handed over whole without an answer: the scheduler may or may not have taken it.
        if (job.id <= 0) {
            told.push_back(JobFate::unknown);
            continue;
        }
        if (const auto ended = m_ended.find(job.id); ended != m_ended.end()) {
            told.push_back(ended->second);
            continue;
        }
        if (endsTold && job.whole) {
            notEnded.push_back(told.size());
            told.push_back(JobFate::kept);
            continue;
        }
        const std::optional<int> state = answering ? stateOf(connection, job.id) : std::nullopt;
        answering = answering && !connection.unanswered() && !connection.cancelled();
        if (!answering) {
            // The scheduler's last word on a job it took whole is that it holds it.
            told.push_back(job.whole ? JobFate::kept : JobFate::unknown);
            continue;
        }
        if (state == IPP_JSTATE_PROCESSING)
            printing.push_back(told.size());
        // Not known any more: purged, printed or not.
        told.push_back(state ? fateOf(*state) : JobFate::unknown);
    }
    if (answering && !notEnded.empty()) {
        const std::set<int> processing = processingJobs(connection);
        // A job that ended just before the printer's jobs were listed is not among them.
        readEnds(connection);
        answering = !connection.unanswered() && !connection.cancelled();
        for (const std::size_t at : notEnded) {
            if (const auto ended = m_ended.find(m_jobs[at].id); ended != m_ended.end())
                told[at] = ended->second;
            else if (processing.contains(m_jobs[at].id))
                printing.push_back(at);
        }
    }
    // A job still waiting at the scheduler (behind others, held, its printer stopped) is the
    // scheduler's from now on, as is one still printing once the time is up, or once the watch ends.
    while (answering && !printing.empty()) {
        if (m_wake.wait_until(lock, std::min(std::chrono::steady_clock::now() + askAgain, followedUntil),
                              [this] { return m_ending; })
            || std::chrono::steady_clock::now() >= followedUntil) {
            break;
        }
        std::vector<std::size_t> stillPrinting;
        for (const std::size_t at : printing) {
            const std::optional<int> state = answering ? stateOf(connection, m_jobs[at].id) : std::nullopt;
            answering = answering && !connection.unanswered() && !connection.cancelled();
            if (!answering || state == IPP_JSTATE_PROCESSING)
                stillPrinting.push_back(at);
            else
                told[at] = state ? fateOf(*state) : JobFate::unknown;
        }
        printing = std::move(stillPrinting);
    }
    return told;
}

std::optional<int> CupsJobWatch::stateOf(const CupsConnection &connection, int job) const
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const std::string uri = std::string(schedulerUri) + "jobs/" + std::to_string(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
    const Response response = ask(connection, request);
    ipp_attribute_t *state = succeeded(response) ? ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM) : nullptr;
    if (state == nullptr)
        return std::nullopt;
    return ippGetInteger(state, 0);
}

std::set<int> CupsJobWatch::processingJobs(const CupsConnection &connection) const
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOBS);
    const std::string uri = std::string(schedulerUri) + "printers/" + m_printer;
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "processing");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-id");
    const Response response = ask(connection, request);
    std::set<int> jobs;
    if (!succeeded(response))
        return jobs;
    for (ipp_attribute_t *id = ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER); id != nullptr;
         id = ippFindNextAttribute(response.get(), "job-id", IPP_TAG_INTEGER)) {
        jobs.insert(ippGetInteger(id, 0));
    }
    return jobs;
}

void CupsJobWatch::end()
{
    stopRenewing();
    const std::lock_guard lock(m_mutex);
    if (m_subscription <= 0)
        return;
    // A wait of its own, after the run's: nobody waits for it, and a scheduler that was silent
    // when the run gave up may answer again by now.
    const CupsConnection connection(m_server, CupsConnection::Wait::brief);
    ask(connection, subscriptionRequest(IPP_OP_CANCEL_SUBSCRIPTION, m_subscription));
    m_subscription = 0;
}

} // namespace pixspool
