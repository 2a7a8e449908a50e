#include "CupsJobWatch.h"

#include "CupsConnection.h"
#include "CupsJobFollower.h"
#include "CupsSchedulerRequests.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pixspool {

namespace {

std::atomic<std::chrono::seconds::rep> &shortenedLease()
{
    static std::atomic<std::chrono::seconds::rep> lease{0};
    return lease;
}

} // namespace

CupsJobWatch::CupsJobWatch(std::string server, std::string printer, std::shared_ptr<CupsJobFollower> follower)
    : m_server(std::move(server))
    , m_printer(std::move(printer))
    , m_follower(std::move(follower))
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
    const auto asked = std::chrono::steady_clock::now();
    const std::optional<int> subscribed = subscribeToJobEnds(connection, currentLease());
    const std::lock_guard lock(m_mutex);
    m_leased = asked;
    if (!subscribed || m_ending)
        return;
    m_subscription = *subscribed;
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
        const SchedulerAnswer response = askScheduler(connection, request);
        lock.lock();
        // Made again meanwhile by a reading that found it gone.
        if (m_ending || m_subscription != renewing)
            continue;
        if (succeeded(response)) {
            m_leased = asked;
            due = asked + currentLease() / 3;
        } else if (notKnown(response)) {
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
    const JobEnds ends = readJobEnds(connection, subscription, from);
    const std::lock_guard lock(m_mutex);
    // Made again meanwhile: what was asked of the old one tells nothing of the new one.
    if (ends.unanswered || subscription != m_subscription)
        return true;
    // The subscription is gone (its lease ran out) or the scheduler refused, or it dropped the
    // events before the first one told to keep its last ones: whatever it did not tell is lost.
    m_missed = m_missed || ends.lost || ends.gap;
    if (ends.lost)
        return false;
    m_nextEvent = std::max(m_nextEvent, ends.next);
    for (const auto &[job, state] : ends.states)
        m_ended.emplace(job, fateOf(state, m_missed));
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
        states = pixspool::jobStates(connection);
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
        // Not known any more: purged, printed or not. A state is never a second end: a job the
        // scheduler tells cancelled did not print, whatever events were missed.
        const JobFate fate = state == states->end() ? JobFate::unknown : fateOf(state->second);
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
    return told;
}

void CupsJobWatch::follow(News news)
{
    // The run's own subscription goes: the follower of every print watches the ends from here on.
    stopRenewing();
    std::vector<int> jobs;
    std::vector<JobFate> told;
    int subscription = 0;
    {
        const std::lock_guard lock(m_mutex);
        subscription = std::exchange(m_subscription, 0);
        for (const Job &job : m_jobs)
            jobs.push_back(job.id);
        told = m_told;
    }
    m_follower->endSubscription(subscription);
    const int key = m_follower->follow(m_printer, std::move(jobs), std::move(told), std::move(news));
    const std::lock_guard lock(m_mutex);
    m_followedAs = key;
}

void CupsJobWatch::end()
{
    stopRenewing();
    int subscription = 0;
    int followedAs = 0;
    {
        const std::lock_guard lock(m_mutex);
        subscription = std::exchange(m_subscription, 0);
        followedAs = std::exchange(m_followedAs, 0);
    }
    if (followedAs > 0)
        m_follower->forget(followedAs);
    if (subscription <= 0)
        return;
    // A wait of its own, after the run's: nobody waits for it, and a scheduler that was silent
    // when the run gave up may answer again by now.
    const CupsConnection connection(m_server, CupsConnection::Wait::brief);
    askScheduler(connection, subscriptionRequest(IPP_OP_CANCEL_SUBSCRIPTION, subscription));
}

} // namespace pixspool
