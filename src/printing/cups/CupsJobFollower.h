#pragma once
// The one follower of every print's jobs that were still waiting or printing when the print told
// what became of it. One thread while there is anything to follow, one subscription of the
// scheduler's job ends and, each second, one reading of those ends and of the state of each printer
// that jobs wait on: the cost does not grow with the number of prints beyond the few bytes of each
// job. A request the scheduler does not answer (it is restarted, stopped, its socket gone for a
// while) is asked again until it answers; then every job is read by its id, since ends may have
// gone untold meanwhile, as they may when the scheduler dropped events of a burst: a job it no
// longer knows may not have printed, one it tells cancelled did not print. Jobs that wait past the
// bound without any of them ending are given up.

#include "JobWatch.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pixspool {

class CancelSignal;

class CupsJobFollower
{
public:
    using News = std::function<void(const JobsFollowed &)>;

    explicit CupsJobFollower(std::string server);
    // Gives up a request on its way and waits only for the thread to see it.
    ~CupsJobFollower();
    CupsJobFollower(const CupsJobFollower &) = delete;
    CupsJobFollower &operator=(const CupsJobFollower &) = delete;

    // How long the jobs of a print are followed after the last of them ended (or the print told):
    // far past what a busy printer takes for a label, so that only a printer left stopped or a job
    // held for good reach it.
    static constexpr std::chrono::hours followedFor{2};
    // How often the scheduler is asked while jobs wait, and asked again once it did not answer.
    static constexpr std::chrono::seconds askEvery{1};

    // Follows the jobs of one print on `printer` (their ids in the print's order, 0 for one the
    // scheduler never answered about, and what was told of each): `news` is called from the
    // follower's thread each time one of them ends or the printer stops or prints again, the last
    // time over. The key forgets them.
    int follow(std::string printer, std::vector<int> jobs, std::vector<JobFate> told, News news);
    // Stops following the print's jobs: nothing more is told of them, but for news already on its
    // way.
    void forget(int key);
    // A subscription that a run's watch leaves: ended by the follower's thread in its time.
    void endSubscription(int subscription);

    // What is followed now, and how often the scheduler did not answer: for the tests that count the
    // cost or make the scheduler silent.
    std::size_t printsFollowed() const;
    bool threadRunning() const;
    int unansweredReadings() const;

private:
    struct Print
    {
        std::string printer;
        std::vector<int> jobs;
        std::vector<JobFate> fates;
        std::optional<std::string> stopped;
        News news;
        std::chrono::steady_clock::time_point lastEnd;
    };

    void run();
    // One reading of the scheduler, without the lock; false when it did not answer.
    struct Reading;
    bool read(Reading &reading);
    // What the reading changed, told to each print whose news changed; under the lock.
    std::vector<std::pair<News, JobsFollowed>> apply(const Reading &reading);

    std::string m_server;
    std::shared_ptr<CancelSignal> m_giveUp;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_ending = false;
    bool m_running = false;
    std::thread m_thread;
    int m_nextKey = 1;
    std::map<int, Print> m_prints;
    std::vector<int> m_leftSubscriptions;
    // The follower's own subscription; 0 while it has none.
    int m_subscription = 0;
    int m_nextEvent = 1;
    std::chrono::steady_clock::time_point m_leased;
    std::chrono::steady_clock::time_point m_lastSubscribe;
    // Every job is to be read by its id at the next answer: a print joined, the scheduler did not
    // answer, or events were lost.
    bool m_readAll = true;
    int m_unanswered = 0;
};

} // namespace pixspool
