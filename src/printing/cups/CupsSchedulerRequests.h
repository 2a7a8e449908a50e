#pragma once
// The requests about jobs, subscriptions and printers that the watch of a print run and the
// follower of every print's jobs both ask the scheduler, and how they read its answers.

#include "CupsConnection.h"
#include "JobWatch.h"

#include <cups/cups.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace pixspool {

using SchedulerAnswer = std::unique_ptr<ipp_t, decltype(&ippDelete)>;

// A request of the whole scheduler, not of one queue: a queue's own subscription goes with the queue.
ipp_t *schedulerRequest(ipp_op_t operation);
// A request about one subscription of the scheduler.
ipp_t *subscriptionRequest(ipp_op_t operation, int subscription);
// The answer, or null when the scheduler did not answer in time; the request is the call's to free.
SchedulerAnswer askScheduler(const CupsConnection &connection, ipp_t *request);

// Any of the successful statuses, "events complete" among them.
bool succeeded(const SchedulerAnswer &answer);
// The scheduler answered that it does not know the subscription (any more).
bool notKnown(const SchedulerAnswer &answer);

// What the scheduler tells of a job in `state`; a job that ended without printing is one that may
// not have printed when the end may be a second one of a printed job (events were missed).
JobFate fateOf(int state, bool missed = false);
bool ended(JobFate fate);

// Asks for a subscription of the scheduler's job ends, leased for `lease`: its id, 0 when the
// scheduler refused, nothing when it did not answer.
std::optional<int> subscribeToJobEnds(const CupsConnection &connection, std::chrono::seconds lease);

// The job ends a subscription kept from event `from` on, read in one request.
struct JobEnds
{
    // The scheduler did not answer.
    bool unanswered = false;
    // It answered that it no longer knows the subscription, or refused: whatever it kept is lost.
    bool lost = false;
    // The events before the first one told are gone: the scheduler kept only its last ones.
    bool gap = false;
    // The job state of each job whose end was told, by job id: its first end.
    std::map<int, int> states;
    // The event to read from next time.
    int next = 1;
};
JobEnds readJobEnds(const CupsConnection &connection, int subscription, int from);

// The state of every job the scheduler keeps, by job id; nothing when it did not answer.
std::optional<std::map<int, int>> jobStates(const CupsConnection &connection);
// Whether `printer` is stopped, and why (the printer's words, else the scheduler's reasons); no
// reason while it prints or when the scheduler no longer knows it; nothing when it did not answer.
std::optional<std::optional<std::string>> stoppedReason(const CupsConnection &connection, const std::string &printer);

} // namespace pixspool
