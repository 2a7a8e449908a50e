#pragma once
// The job watch on CUPS. Before its first job the scheduler is asked to keep, for the watch, the end
// of every job (a subscription of the whole scheduler, which outlives a queue deleted with its jobs:
// the scheduler purges them, and then no longer tells whether they had printed). The subscription
// is leased for a short time and renewed on time for as long as the watch lasts, however long each
// job takes, so that one the run could not cancel (the scheduler silent, the program gone) goes
// soon; one the scheduler no longer knows is made again. Each job's end is read as the run goes,
// and once more when the run has ended: while the subscription has kept every end, a job whose end
// was not told has not ended; otherwise the scheduler is asked, in one request, for the states of
// its jobs. The scheduler keeps only so many events: once some may have been missed, an end that
// says a job did not print may be a second end of a printed one (a deleted queue cancels its
// printed jobs once more), and such a job is one that may not have printed. Every wait of the run
// (its jobs, the watch's renewals) shares the run's deadline; the last reading has the run's limit
// for itself, however many jobs it asks about. No lock is held while the scheduler is asked, so
// that a slow answer never holds a renewal back. Then the run's subscription ends, and the jobs not
// ended are followed with every other print's by the package's one follower (CupsJobFollower).

#include "JobWatch.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pixspool {

class AnswerDeadline;
class CancelSignal;
class CupsConnection;
class CupsJobFollower;

class CupsJobWatch : public JobWatch
{
public:
    // `follower` follows the jobs once the run has told.
    CupsJobWatch(std::string server, std::string printer, std::shared_ptr<CupsJobFollower> follower);
    // Stops renewing; the subscription, unless ended, goes with its lease.
    ~CupsJobWatch() override;
    CupsJobWatch(const CupsJobWatch &) = delete;
    CupsJobWatch &operator=(const CupsJobWatch &) = delete;

    // How long the scheduler keeps a subscription unless it is renewed: `lease`, unless a test
    // shortened it (zero restores it). It is renewed when a third of it has passed.
    static constexpr std::chrono::seconds lease{60};
    static std::chrono::seconds currentLease();
    static void setLease(std::chrono::seconds lease);

    const std::string &printer() const { return m_printer; }
    // The deadline the run's connections share.
    const std::shared_ptr<AnswerDeadline> &deadline() const { return m_deadline; }

    // Before a job is made, through the job's connection: the first time, the scheduler is asked to
    // keep the ends of jobs for the watch from then on (one that refuses leaves the jobs' states
    // alone to tell); later, the ends it kept since the last reading are read, since it keeps only
    // so many, and a subscription it no longer knows is made again.
    void beforeJob(const CupsConnection &connection);
    // A job made for the watched printer, and whether the scheduler took it whole; id 0 for one
    // handed over whole that the scheduler never answered.
    void jobMade(int id, bool whole);

    std::vector<JobFate> fates() override;
    void follow(News news) override;
    void end() override;

private:
    struct Job
    {
        int id = 0;
        bool whole = false;
    };

    // Each without the lock held: they take it only around what they read or change.
    void subscribe(const CupsConnection &connection);
    // The scheduler no longer knows the subscription: whatever it kept is lost, and a new one
    // watches the jobs from now on.
    void subscribeAgain(const CupsConnection &connection);
    // False when the scheduler answered that it no longer knows the subscription.
    bool readEnds(const CupsConnection &connection);
    // What the scheduler tells of each job now; `answered` false when it did not answer.
    std::vector<JobFate> readFates(const CupsConnection &connection, bool &answered);
    // The renewing thread: renews the subscription each time a third of its lease has passed,
    // until the watch ends.
    void keepLeased();
    void stopRenewing();

    std::mutex m_mutex;
    std::string m_server;
    std::string m_printer;
    std::shared_ptr<CupsJobFollower> m_follower;
    // The follower's key for the jobs once they are followed there.
    int m_followedAs = 0;
    std::shared_ptr<AnswerDeadline> m_deadline;
    bool m_asked = false;
    int m_subscription = 0;
    std::chrono::steady_clock::time_point m_leased;
    // Wakes the renewing thread to stop; a renewal or a reading of the jobs' ends on its way gives
    // up through the signal.
    std::condition_variable m_wake;
    bool m_ending = false;
    std::shared_ptr<CancelSignal> m_giveUp;
    std::thread m_renewer;
    int m_nextEvent = 1;
    // Events of the subscription were lost before they were read (a gap in their numbers, or the
    // subscription gone).
    bool m_missed = false;
    std::vector<Job> m_jobs;
    // The first end told of each job: a queue deleted afterwards cancels a printed job once more.
    std::map<int, JobFate> m_ended;
    // What the last reading told.
    std::vector<JobFate> m_told;
};

} // namespace pixspool
