#include "CupsJobFollower.h"

#include "CupsConnection.h"
#include "CupsJobWatch.h"
#include "CupsSchedulerRequests.h"

#include <algorithm>
#include <set>
#include <utility>

namespace pixspool {

struct CupsJobFollower::Reading
{
    // Taken under the lock before the reading.
    int subscription = 0;
    int from = 1;
    // Prints with this key or a later one joined while the reading was on its way.
    int joinedAfter = 0;
    bool renew = false;
    bool subscribe = false;
    bool readAll = false;
    std::vector<int> leftSubscriptions;
    std::set<std::string> printers;
    // What the scheduler answered.
    std::optional<int> subscribed;
    bool renewed = false;
    JobEnds ends;
    std::optional<std::map<int, int>> states;
    std::map<std::string, std::optional<std::string>> stopped;
    std::chrono::steady_clock::time_point asked;
};

CupsJobFollower::CupsJobFollower(std::string server)
    : m_server(std::move(server))
    , m_giveUp(std::make_shared<CancelSignal>())
{}

CupsJobFollower::~CupsJobFollower()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_giveUp->cancel();
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

int CupsJobFollower::follow(std::string printer, std::vector<int> jobs, std::vector<JobFate> told, News news)
{
    std::unique_lock lock(m_mutex);
    const int key = m_nextKey++;
    told.resize(jobs.size(), JobFate::waiting);
    m_prints.emplace(key, Print{std::move(printer), std::move(jobs), std::move(told), std::nullopt, std::move(news),
                                std::chrono::steady_clock::now()});
    // A job may have ended between the print's last reading and now, with no subscription of the
    // follower's to tell of it.
    m_readAll = true;
    if (!m_running && !m_ending) {
        // A thread that found nothing more to follow is on its way out.
        std::thread finished = std::exchange(m_thread, {});
        m_running = true;
        lock.unlock();
        if (finished.joinable())
            finished.join();
        lock.lock();
        m_thread = std::thread([this] { run(); });
    }
    return key;
}

void CupsJobFollower::forget(int key)
{
    const std::lock_guard lock(m_mutex);
    m_prints.erase(key);
}

void CupsJobFollower::endSubscription(int subscription)
{
    if (subscription <= 0)
        return;
    const std::lock_guard lock(m_mutex);
    m_leftSubscriptions.push_back(subscription);
}

std::size_t CupsJobFollower::printsFollowed() const
{
    const std::lock_guard lock(m_mutex);
    return m_prints.size();
}

bool CupsJobFollower::threadRunning() const
{
    const std::lock_guard lock(m_mutex);
    return m_running;
}

int CupsJobFollower::unansweredReadings() const
{
    const std::lock_guard lock(m_mutex);
    return m_unanswered;
}

void CupsJobFollower::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait_for(lock, askEvery, [this] { return m_ending; });
        if (m_ending || m_prints.empty()) {
            // Nothing is followed: the subscriptions go with their leases, or are ended here while
            // the scheduler answers; the next print asks for a new one at once.
            std::vector<int> ending = std::exchange(m_leftSubscriptions, {});
            if (m_subscription > 0)
                ending.push_back(std::exchange(m_subscription, 0));
            m_lastSubscribe = {};
            m_running = false;
            if (!ending.empty() && !m_ending) {
                lock.unlock();
                const CupsConnection connection(m_server, CupsConnection::Wait::brief, m_giveUp);
                for (const int subscription : ending)
                    askScheduler(connection, subscriptionRequest(IPP_OP_CANCEL_SUBSCRIPTION, subscription));
            }
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        const auto lease = CupsJobWatch::currentLease();
        Reading reading;
        reading.subscription = m_subscription;
        reading.from = m_nextEvent;
        reading.renew = m_subscription > 0 && now >= m_leased + lease / 3;
        // A scheduler that refused a subscription is asked again once in a while, not each time.
        reading.subscribe = m_subscription <= 0 && now >= m_lastSubscribe + lease / 3;
        reading.readAll = m_readAll || m_subscription <= 0;
        reading.joinedAfter = m_nextKey;
        // A print that joins while this reading is on its way asks for the next one to read all.
        m_readAll = false;
        reading.leftSubscriptions = std::exchange(m_leftSubscriptions, {});
        for (const auto &[key, print] : m_prints)
            reading.printers.insert(print.printer);
        lock.unlock();
        const bool answered = read(reading);
        lock.lock();
        if (m_ending)
            continue;
        if (!answered) {
            // Asked again next time; whatever ended meanwhile is read by its id once it answers.
            m_readAll = true;
            ++m_unanswered;
            continue;
        }
        std::vector<std::pair<News, JobsFollowed>> news = apply(reading);
        lock.unlock();
        for (auto &[tell, followed] : news)
            tell(followed);
        lock.lock();
    }
}

bool CupsJobFollower::read(Reading &reading)
{
    const CupsConnection connection(m_server, CupsConnection::Wait::job, m_giveUp);
    {
        // An end that came while the connection was being made may have missed it.
        const std::lock_guard lock(m_mutex);
        if (m_ending)
            return false;
    }
    // What the runs' watches left goes first: the scheduler keeps only so many subscriptions.
    for (const int left : reading.leftSubscriptions)
        askScheduler(connection, subscriptionRequest(IPP_OP_CANCEL_SUBSCRIPTION, left));
    if (connection.unanswered() || connection.cancelled())
        return false;
    reading.asked = std::chrono::steady_clock::now();
    const auto lease = CupsJobWatch::currentLease();
    if (reading.subscribe) {
        reading.subscribed = subscribeToJobEnds(connection, lease);
        if (!reading.subscribed)
            return false;
        reading.subscription = *reading.subscribed;
        reading.from = 1;
        // Ends before the subscription began are the jobs' states to tell.
        reading.readAll = true;
    } else if (reading.renew) {
        ipp_t *request = subscriptionRequest(IPP_OP_RENEW_SUBSCRIPTION, reading.subscription);
        ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", int(lease.count()));
        const SchedulerAnswer answer = askScheduler(connection, request);
        if (!answer)
            return false;
        reading.renewed = succeeded(answer);
    }
    if (reading.subscription > 0) {
        reading.ends = readJobEnds(connection, reading.subscription, reading.from);
        if (reading.ends.unanswered)
            return false;
        if (reading.ends.lost || reading.ends.gap)
            reading.readAll = true;
    }
    if (reading.readAll) {
        reading.states = jobStates(connection);
        if (!reading.states)
            return false;
    }
    for (const std::string &printer : reading.printers) {
        const std::optional<std::optional<std::string>> stopped = stoppedReason(connection, printer);
        if (!stopped)
            return false;
        reading.stopped.emplace(printer, *stopped);
    }
    return true;
}

std::vector<std::pair<CupsJobFollower::News, JobsFollowed>> CupsJobFollower::apply(const Reading &reading)
{
    const auto now = std::chrono::steady_clock::now();
    if (reading.subscribed) {
        m_lastSubscribe = reading.asked;
        m_subscription = *reading.subscribed;
        m_nextEvent = 1;
        m_leased = reading.asked;
    } else if (reading.renewed) {
        m_leased = reading.asked;
    }
    if (m_subscription > 0 && m_subscription == reading.subscription) {
        if (reading.ends.lost) {
            // Gone with its lease or a scheduler that lost it: a new one is asked for next time.
            m_subscription = 0;
            m_lastSubscribe = {};
        } else {
            m_nextEvent = std::max(m_nextEvent, reading.ends.next);
        }
    }
    std::vector<std::pair<News, JobsFollowed>> news;
    for (auto it = m_prints.begin(); it != m_prints.end();) {
        Print &print = it->second;
        bool changed = false;
        for (std::size_t at = 0; at < print.jobs.size(); ++at) {
            const int job = print.jobs[at];
            if (ended(print.fates[at]) || job <= 0)
                continue;
            JobFate fate = JobFate::waiting;
            const auto end = reading.ends.states.find(job);
            // An end told with none missed stands; after a gap, a cancel may be a second end of a
            // printed job, and the state the scheduler keeps tells.
            if (end != reading.ends.states.end() && (!reading.ends.gap || end->second == IPP_JSTATE_COMPLETED))
                fate = fateOf(end->second);
            else if (reading.states) {
                // A print that joined meanwhile may have jobs younger than the states read: a job
                // missing from them is the next reading's to judge.
                const auto state = reading.states->find(job);
                if (state != reading.states->end())
                    fate = fateOf(state->second);
                else if (it->first < reading.joinedAfter)
                    fate = JobFate::unknown;
            }
            if (ended(fate)) {
                print.fates[at] = fate;
                print.lastEnd = now;
                changed = true;
            }
        }
        if (const auto stopped = reading.stopped.find(print.printer); stopped != reading.stopped.end()
                                                                      && stopped->second != print.stopped) {
            print.stopped = stopped->second;
            changed = true;
        }
        const bool waiting = std::ranges::any_of(print.fates, [](JobFate fate) { return !ended(fate); });
        const bool over = !waiting || now >= print.lastEnd + followedFor;
        if (changed || over)
            news.emplace_back(print.news, JobsFollowed{print.fates, over ? std::nullopt : print.stopped, over});
        it = over ? m_prints.erase(it) : std::next(it);
    }
    return news;
}

} // namespace pixspool
