#include "CupsJobWatch.h"

#include "CupsConnection.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

// What the scheduler tells of a job in `state`, taking in that events may have been missed.
JobFate fateOf(int state, bool missed)
{
    if (state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED)
        return missed ? JobFate::unknown : JobFate::dropped;
    if (state == IPP_JSTATE_COMPLETED)
        return JobFate::kept;
    return JobFate::waiting;
}

bool ended(JobFate fate)
{
    return fate != JobFate::waiting;
}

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

void CupsJobWatch::beforeJob(const CupsConnection &connection)
{
    bool first = false;
    {
        const std::lock_guard lock(m_mutex);
        first = !std::exchange(m_asked, true);
    }
    if (first)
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
    const auto asked = std::chrono::steady_clock::now();
    const Response response = ask(connection, request);
    const std::lock_guard lock(m_mutex);
    m_leased = asked;
    if (!succeeded(response) || m_ending)
        return;
    if (ipp_attribute_t *id = ippFindAttribute(response.get(), "notify-subscription-id", IPP_TAG_INTEGER))
        m_subscription = ippGetInteger(id, 0);
    if (m_subscription > 0 && !m_renewer.joinable())
        m_renewer = std::thread([this] { keepLeased(); });
}

void CupsJobWatch::subscribeAgain(const CupsConnection &connection)
{
    {
        const std::lock_guard lock(m_mutex);
        m_missed = true;
        m_subscription = 0;
        m_nextEvent = 1;
    }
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
            lock.unlock();
            subscribeAgain(connection);
            lock.lock();
            due = m_leased + currentLease() / 3;
        }
    }
}

void CupsJobWatch::stopRenewing()
{
    // A renewal or a reading on its way gives up at once, so a watch that ends meanwhile (the
    // program quits) waits for neither.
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
    int subscription = 0;
    int from = 1;
    {
        const std::lock_guard lock(m_mutex);
        subscription = m_subscription;
        from = m_nextEvent;
    }
    if (subscription <= 0)
        return true;
    ipp_t *request = requestOf(IPP_OP_GET_NOTIFICATIONS);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids", subscription);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-sequence-numbers", from);
    const Response response = ask(connection, request);
    const std::lock_guard lock(m_mutex);
    // Made again meanwhile: what was asked of the old one tells nothing of the new one.
    if (!response || subscription != m_subscription)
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
            m_ended.emplace(job, fateOf(state, m_missed));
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

std::vector<JobFate> CupsJobWatch::readFates(const CupsConnection &connection, bool &answered)
{
    // An end that came while the connection was being made may have missed it: nothing is asked.
    bool ending = false;
    {
        const std::lock_guard lock(m_mutex);
        ending = m_ending;
    }
    if (!ending)
        readEnds(connection);
    // Once the scheduler has not answered, it is not asked again: the reading's deadline has passed.
    const auto answering = [&connection, ending] {
        return !ending && connection.http() != nullptr && !connection.unanswered() && !connection.cancelled();
    };
    std::vector<Job> jobs;
    bool endsTold = false;
    bool askStates = false;
    {
        const std::lock_guard lock(m_mutex);
        jobs = m_jobs;
        // Every end since the first job was told, up to now: a job taken whole with none told has
        // not ended.
        endsTold = m_subscription > 0 && !m_missed;
        for (const Job &job : jobs)
            askStates = askStates || (job.id > 0 && !m_ended.contains(job.id) && !(endsTold && job.whole));
    }
    endsTold = endsTold && answering();
    // One request for every job whose end may have gone untold, however many there are.
    std::optional<std::map<int, int>> states;
    if (answering() && (askStates || !endsTold))
        states = jobStates(connection);
    answered = answering();
    const std::lock_guard lock(m_mutex);
    std::vector<JobFate> told;
    for (const Job &job : jobs) {
        // Handed over whole without an answer: the scheduler may or may not have taken it.
        if (job.id <= 0) {
            told.push_back(JobFate::unknown);
            continue;
        }
        if (const auto end = m_ended.find(job.id); end != m_ended.end()) {
            told.push_back(end->second);
            continue;
        }
        if (endsTold && job.whole) {
            told.push_back(JobFate::waiting);
            continue;
        }
        if (!states) {
            // The scheduler's last word on a job it took whole is that it holds it.
            told.push_back(job.whole ? JobFate::waiting : JobFate::unknown);
            continue;
        }
        const auto state = states->find(job.id);
        // Not known any more: purged, printed or not.
        const JobFate fate = state == states->end() ? JobFate::unknown : fateOf(state->second, m_missed);
        if (ended(fate))
            m_ended.emplace(job.id, fate);
        told.push_back(fate);
    }
    return told;
}

std::vector<JobFate> CupsJobWatch::fates()
{
    // The last reading has the run's limit for itself, however many answers it takes; a scheduler
    // the run already gave up on is not waited for again.
    m_deadline->resume();
    const auto limit = CupsConnection::limitOf(CupsConnection::Wait::job);
    const auto reading = m_deadline->remaining() > std::chrono::milliseconds::zero()
                             ? std::make_shared<AnswerDeadline>(limit, AnswerDeadline::Renewal::never)
                             : m_deadline;
    const CupsConnection connection(m_server, CupsConnection::Wait::job, m_giveUp, reading);
    bool answered = false;
    std::vector<JobFate> told = readFates(connection, answered);
    const std::lock_guard lock(m_mutex);
    m_told = told;
    m_lastEnd = std::chrono::steady_clock::now();
    return told;
}

JobsFollowed CupsJobWatch::follow()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        const bool waiting = std::ranges::any_of(m_told, [](JobFate fate) { return !ended(fate); });
        if (!waiting || std::chrono::steady_clock::now() >= m_lastEnd + followedFor)
            return {m_told, std::nullopt, true};
        if (m_wake.wait_for(lock, askEvery, [this] { return m_ending; }))
            return {m_told, std::nullopt, true};
        lock.unlock();
        // Each time a wait of its own: the scheduler is asked again later, not in a hurry.
        const CupsConnection connection(m_server, CupsConnection::Wait::job, m_giveUp);
        bool answered = false;
        std::vector<JobFate> told = readFates(connection, answered);
        std::optional<std::optional<std::string>> stopped;
        if (answered)
            stopped = stoppedReason(connection);
        lock.lock();
        // The scheduler is gone: what it last told stands.
        if (m_ending || !answered || !stopped || connection.unanswered())
            return {m_told, std::nullopt, true};
        const auto endedNow = [&told](std::size_t at) { return ended(told[at]); };
        bool changed = *stopped != m_stoppedTold;
        for (std::size_t at = 0; at < told.size() && at < m_told.size(); ++at) {
            if (!ended(m_told[at]) && endedNow(at)) {
                changed = true;
                m_lastEnd = std::chrono::steady_clock::now();
            }
        }
        m_told = std::move(told);
        m_stoppedTold = *stopped;
        if (changed)
            return {m_told, m_stoppedTold, std::ranges::none_of(m_told, [](JobFate fate) { return !ended(fate); })};
    }
}

std::optional<std::map<int, int>> CupsJobWatch::jobStates(const CupsConnection &connection) const
{
    ipp_t *request = requestOf(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    static const char *const attributes[] = {"job-id", "job-state"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, attributes);
    const Response response = ask(connection, request);
    if (!succeeded(response))
        return std::nullopt;
    // One group of attributes a job.
    std::map<int, int> states;
    int job = 0;
    int state = 0;
    const auto keep = [&] {
        if (job > 0 && state > 0)
            states.emplace(job, state);
        job = 0;
        state = 0;
    };
    for (ipp_attribute_t *attribute = ippFirstAttribute(response.get()); attribute != nullptr;
         attribute = ippNextAttribute(response.get())) {
        if (ippGetName(attribute) == nullptr) {
            keep();
            continue;
        }
        if (ippGetGroupTag(attribute) != IPP_TAG_JOB)
            continue;
        const std::string name = ippGetName(attribute);
        if (name == "job-id")
            job = ippGetInteger(attribute, 0);
        else if (name == "job-state")
            state = ippGetInteger(attribute, 0);
    }
    keep();
    return states;
}

std::optional<std::optional<std::string>> CupsJobWatch::stoppedReason(const CupsConnection &connection) const
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    const std::string uri = std::string(schedulerUri) + "printers/" + m_printer;
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char *const attributes[] = {"printer-state", "printer-state-message", "printer-state-reasons"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, attributes);
    const Response response = ask(connection, request);
    if (!response)
        return std::nullopt;
    // A queue gone is no printer that stopped: its jobs went with it, as the next reading tells.
    ipp_attribute_t *state = succeeded(response) ? ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM)
                                                 : nullptr;
    if (state == nullptr || ippGetInteger(state, 0) != IPP_PSTATE_STOPPED)
        return std::optional<std::string>();
    // The printer's own words where it has any, else the scheduler's keywords.
    if (ipp_attribute_t *message = ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT);
        message != nullptr && ippGetString(message, 0, nullptr) != nullptr && *ippGetString(message, 0, nullptr)) {
        return std::optional<std::string>(ippGetString(message, 0, nullptr));
    }
    std::string reasons;
    if (ipp_attribute_t *keywords = ippFindAttribute(response.get(), "printer-state-reasons", IPP_TAG_KEYWORD)) {
        for (int at = 0; at < ippGetCount(keywords); ++at) {
            const char *reason = ippGetString(keywords, at, nullptr);
            if (reason == nullptr || std::string_view(reason) == "none")
                continue;
            reasons += (reasons.empty() ? "" : ", ") + std::string(reason);
        }
    }
    return std::optional<std::string>(reasons);
}

void CupsJobWatch::end()
{
    stopRenewing();
    int subscription = 0;
    {
        const std::lock_guard lock(m_mutex);
        subscription = std::exchange(m_subscription, 0);
    }
    if (subscription <= 0)
        return;
    // A wait of its own, after the run's: nobody waits for it, and a scheduler that was silent
    // when the run gave up may answer again by now.
    const CupsConnection connection(m_server, CupsConnection::Wait::brief);
    ask(connection, subscriptionRequest(IPP_OP_CANCEL_SUBSCRIPTION, subscription));
}

} // namespace pixspool
