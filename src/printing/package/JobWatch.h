#pragma once
// The jobs a printing package makes for one printer from the moment a print run begins, followed
// so that the run can tell which of its labels the print system kept, whether it stopped early or
// sent every label: what it holds or has printed counts, what it cancelled or dropped does not, and
// what it cannot tell is named as such. Once the run has told, the jobs not ended yet are followed
// on to their ends, so that a label the printer drops later is told too.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pixspool {

// What became of one job, as the print system tells when asked.
enum class JobFate {
    // Printed, or taken whole by a print system that no longer tells of it.
    kept,
    // Waiting or printing: not ended yet. It counts as kept until it ends otherwise.
    waiting,
    // Cancelled or aborted: it does not print.
    dropped,
    // The print system cannot tell: it no longer knows the job, or did not answer about a job it
    // never took whole.
    unknown,
};

// What the following of a run's jobs found.
struct JobsFollowed
{
    // The fate of each job, as fates() gives them.
    std::vector<JobFate> fates;
    // The printer stopped while jobs of the run wait for it: its reason as the print system tells
    // it. None while it prints.
    std::optional<std::string> printerStopped;
    // No job is followed any more: each ended, or the following gave up (the print system gone,
    // the jobs waiting past the bound, the watch ended).
    bool over = false;
};

class JobWatch
{
public:
    virtual ~JobWatch() = default;

    // The fate of each job made since the watch began, in the order the jobs were made, as the
    // print system tells now: a job still waiting or printing is not waited for. One limit for the
    // whole reading, however many jobs it asks about. Asks the print system: callers ask from a
    // worker, once the run's last job has answered.
    virtual std::vector<JobFate> fates() = 0;
    using News = std::function<void(const JobsFollowed &)>;
    // After fates(): the jobs told waiting are followed on, together with those of every other
    // print of the package, and `news` is called (from the package's own thread) each time one of
    // them ends or the printer stops or prints again, with the fates as they stand; the last time
    // over, once nothing is left to follow. A watch that cannot follow its jobs tells nothing
    // more: over, without fates. From a worker.
    virtual void follow(News news) { news({{}, std::nullopt, true}); }
    // The print system stops following the jobs for the watch, and nothing more is told of them.
    // From a worker.
    virtual void end() {}
};

} // namespace pixspool
