#pragma once
// The jobs a printing package makes for one printer from the moment a print run begins, followed
// so that the run can tell which of its labels the print system kept, whether it stopped early or
// sent every label: what it holds or has printed counts, what it cancelled or dropped does not, and
// what it cannot tell is named as such.

#include <vector>

namespace pixspool {

// What became of one job, as the print system tells when asked.
enum class JobFate {
    // Waiting, printing or printed.
    kept,
    // Cancelled or aborted: it does not print.
    dropped,
    // The print system cannot tell: it no longer knows the job, or did not answer about a job it
    // never took whole.
    unknown,
};

class JobWatch
{
public:
    virtual ~JobWatch() = default;

    // The fate of each job made since the watch began, in the order the jobs were made. A job the
    // print system took whole counts as kept unless it tells otherwise; one it is printing is waited
    // for until it ends, within the run's limit. Asks the print system: callers ask from a worker,
    // once the run's last job has answered.
    virtual std::vector<JobFate> fates() = 0;
    // The print system stops following the jobs for the watch. Asks it: from a worker.
    virtual void end() {}
};

} // namespace pixspool
