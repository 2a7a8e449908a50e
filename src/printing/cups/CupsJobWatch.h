#pragma once
// The job watch on CUPS. Before its first job the scheduler is asked to keep, for the watch, the end
// of every job (a subscription of the whole scheduler, which outlives a queue deleted with its jobs:
// the scheduler purges them, and then no longer tells whether they had printed). Each job's end is
// read as the run goes, and once more when it stops; a job that has not ended is asked for its
// state. Everything goes through the caller's connections or one of the watch's own, each bounded.

#include "JobWatch.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace pixspool {

class CupsConnection;

class CupsJobWatch : public JobWatch
{
public:
    CupsJobWatch(std::string server, std::string printer);

    const std::string &printer() const { return m_printer; }

    // Before a job is made, through the job's connection: the first time, the scheduler is asked to
    // keep the ends of jobs for the watch from then on (one that refuses leaves the jobs' states
    // alone to tell); later, the ends it kept since the last reading are read, since it keeps only
    // so many.
    void beforeJob(const CupsConnection &connection);
    // A job made for the watched printer, and whether the scheduler took it whole; id 0 for one
    // handed over whole that the scheduler never answered.
    void jobMade(int id, bool whole);

    std::vector<JobFate> fates() override;
    void end() override;

private:
    struct Job
    {
        int id = 0;
        bool whole = false;
    };

    // With the lock held.
    void subscribe(const CupsConnection &connection);
    void readEnds(const CupsConnection &connection);

    std::mutex m_mutex;
    std::string m_server;
    std::string m_printer;
    bool m_asked = false;
    int m_subscription = 0;
    int m_nextEvent = 1;
    std::vector<Job> m_jobs;
    // The first end told of each job: a queue deleted afterwards cancels a printed job once more.
    std::map<int, JobFate> m_ended;
};

} // namespace pixspool
