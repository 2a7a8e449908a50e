/*
 * Builds IPP requests to the scheduler, sends them over a CupsConnection and turns the answers
 * into plain values: a subscription id, job states by job id, the reason a printer stopped. A
 * function creates its request, adds its own attributes, hands it to askScheduler and reads the
 * answer it then owns. A null answer means silence, which is kept apart from a refusal, except in
 * jobStates, where both give nothing. No state stays here between calls, so whoever reads events
 * passes the sequence number to go on from.
 */
#include "CupsSchedulerRequests.h"

#include <algorithm>
#include <string_view>

namespace pixspool {

namespace {

// stoppedReason appends "printers/" and the queue's name to this, so the closing slash has to
// stay.
constexpr const char *schedulerUri = "ipp://localhost/";

} // namespace

ipp_t *schedulerRequest(ipp_op_t operation)
{
    // ippNewRequest already puts the charset and language attributes first, as IPP demands; the
    // target URI and the user follow them in the operation group.
    ipp_t *request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, schedulerUri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

ipp_t *subscriptionRequest(ipp_op_t operation, int subscription)
{
    ipp_t *request = schedulerRequest(operation);
    // The singular name is for operations on a single subscription; readJobEnds sends the plural
    // one, because Get-Notifications takes a list.
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", subscription);
    return request;
}

SchedulerAnswer askScheduler(const CupsConnection &connection, ipp_t *request)
{
    // The deleter travels with the answer, so each early return in the callers frees it;
    // unique_ptr does not call it for null.
    return {connection.request(request, "/"), ippDelete};
}

bool succeeded(const SchedulerAnswer &answer)
{
    // IPP numbers its successful statuses below the redirections and its errors above them, so one
    // comparison is enough. Null gives false as well: callers that treat silence differently must
    // test for null first.
    return answer && ippGetStatusCode(answer.get()) < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

bool notKnown(const SchedulerAnswer &answer)
{
    // False on silence, so a scheduler that is merely slow does not make a subscription look
    // forgotten.
    return answer && ippGetStatusCode(answer.get()) == IPP_STATUS_ERROR_NOT_FOUND;
}

JobFate fateOf(int state, bool missed)
{
    // Cancelled is 7, aborted 8 and completed 9. State 7 gives dropped, but unknown when events
    // were missed; state 9 gives kept either way. Any other value, 0 included, falls through to
    // waiting.
    if (state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED)
        return missed ? JobFate::unknown : JobFate::dropped;
    if (state == IPP_JSTATE_COMPLETED)
        return JobFate::kept;
    return JobFate::waiting;
}

bool ended(JobFate fate)
{
    // Unknown counts as ended too.
    return fate != JobFate::waiting;
}

std::optional<int> subscribeToJobEnds(const CupsConnection &connection, std::chrono::seconds lease)
{
    ipp_t *request = schedulerRequest(IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS);
    // With the pull method the scheduler stores the events until readJobEnds fetches them. These
    // attributes form the subscription group, which has to come after the operation group.
    ippAddString(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr, "ippget");
    // In IPP this event also covers jobs that were cancelled or aborted, so one keyword reports
    // each kind of end.
    ippAddString(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events", nullptr, "job-completed");
    ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", int(lease.count()));
    const SchedulerAnswer answer = askScheduler(connection, request);
    if (!answer)
        return std::nullopt;
    if (!succeeded(answer))
        return 0;
    ipp_attribute_t *id = ippFindAttribute(answer.get(), "notify-subscription-id", IPP_TAG_INTEGER);
    // A successful answer with no id, or a negative one, is told like a refusal: a result above 0
    // is an id the scheduler gave.
    return id != nullptr ? std::max(ippGetInteger(id, 0), 0) : 0;
}

JobEnds readJobEnds(const CupsConnection &connection, int subscription, int from)
{
    JobEnds ends;
    // Set before asking, so that after silence or a refusal the caller still holds the position it
    // came with.
    ends.next = from;
    ipp_t *request = schedulerRequest(IPP_OP_GET_NOTIFICATIONS);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids", subscription);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-sequence-numbers", from);
    const SchedulerAnswer answer = askScheduler(connection, request);
    if (!answer) {
        ends.unanswered = true;
        return ends;
    }
    if (!succeeded(answer)) {
        ends.lost = true;
        return ends;
    }
    // One group of attributes an event, each starting with its sequence number.
    int job = 0;
    int state = 0;
    // Stores the event collected so far, if it names a job and an ended state (7 or above).
    // emplace leaves an existing entry alone, which is what keeps a job's first end. Clearing both
    // values stops an incomplete event from borrowing those of the one before.
    const auto keep = [&] {
        if (job > 0 && state >= IPP_JSTATE_CANCELED)
            ends.states.emplace(job, state);
        job = 0;
        state = 0;
    };
    for (ipp_attribute_t *attribute = ippFirstAttribute(answer.get()); attribute != nullptr;
         attribute = ippNextAttribute(answer.get())) {
        // Separators between groups have no name, and a string_view must not be built from null.
        if (ippGetGroupTag(attribute) != IPP_TAG_EVENT_NOTIFICATION || ippGetName(attribute) == nullptr)
            continue;
        const std::string_view name = ippGetName(attribute);
        if (name == "notify-sequence-number") {
            keep();
            const int sequence = ippGetInteger(attribute, 0);
            // Reading from 5 and meeting 8 first means that 5 to 7 are gone: gap is set and next
            // becomes 9. Event 9 then follows without a gap. The maximum keeps next from going
            // backwards.
            if (sequence > ends.next)
                ends.gap = true;
            ends.next = std::max(ends.next, sequence + 1);
        } else if (name == "notify-job-id") {
            job = ippGetInteger(attribute, 0);
        } else if (name == "job-state") {
            state = ippGetInteger(attribute, 0);
        }
    }
    // No further sequence number follows the last event, so it is stored here.
    keep();
    return ends;
}

std::optional<std::map<int, int>> jobStates(const CupsConnection &connection)
{
    ipp_t *request = schedulerRequest(IPP_OP_GET_JOBS);
    // Ended jobs are wanted as well as those still waiting.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    static const char *const attributes[] = {"job-id", "job-state"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, attributes);
    const SchedulerAnswer answer = askScheduler(connection, request);
    if (!succeeded(answer))
        return std::nullopt;
    // One group of attributes a job.
    std::map<int, int> states;
    int job = 0;
    int state = 0;
    const auto keep = [&] {
        // Unlike in readJobEnds, a job that has not ended is stored too.
        if (job > 0 && state > 0)
            states.emplace(job, state);
        job = 0;
        state = 0;
    };
    for (ipp_attribute_t *attribute = ippFirstAttribute(answer.get()); attribute != nullptr;
         attribute = ippNextAttribute(answer.get())) {
        // The unnamed separator closes one job's group. It does not carry the job tag, so this
        // test has to come before the group test, or the values of neighbouring jobs would run
        // together.
        if (ippGetName(attribute) == nullptr) {
            keep();
            continue;
        }
        if (ippGetGroupTag(attribute) != IPP_TAG_JOB)
            continue;
        const std::string_view name = ippGetName(attribute);
        if (name == "job-id")
            job = ippGetInteger(attribute, 0);
        else if (name == "job-state")
            state = ippGetInteger(attribute, 0);
    }
    keep();
    return states;
}

// The outer optional is empty on silence, the inner one when the printer is not stopped. A stopped
// printer gives a string, which is empty when neither a message nor a reason was told.
std::optional<std::optional<std::string>> stoppedReason(const CupsConnection &connection, const std::string &printer)
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    const std::string uri = std::string(schedulerUri) + "printers/" + printer;
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char *const attributes[] = {"printer-state", "printer-state-message", "printer-state-reasons"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, attributes);
    const SchedulerAnswer answer = askScheduler(connection, request);
    if (!answer)
        return std::nullopt;
    // A queue gone is no printer that stopped: its jobs went with it, as the next reading tells.
    ipp_attribute_t *state = succeeded(answer) ? ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM) : nullptr;
    // A refusal left state null above, so it ends here as not stopped.
    if (state == nullptr || ippGetInteger(state, 0) != IPP_PSTATE_STOPPED)
        return std::optional<std::string>();
    // The printer's own words where it has any, else the scheduler's keywords.
    if (ipp_attribute_t *message = ippFindAttribute(answer.get(), "printer-state-message", IPP_TAG_TEXT);
        message != nullptr && ippGetString(message, 0, nullptr) != nullptr && *ippGetString(message, 0, nullptr)) {
        return std::optional<std::string>(ippGetString(message, 0, nullptr));
    }
    std::string reasons;
    if (ipp_attribute_t *keywords = ippFindAttribute(answer.get(), "printer-state-reasons", IPP_TAG_KEYWORD)) {
        for (int at = 0; at < ippGetCount(keywords); ++at) {
            const char *reason = ippGetString(keywords, at, nullptr);
            // The keyword "none" stands for the absence of reasons and would mislead in the text.
            // Two keywords such as media-jam and cover-open become "media-jam, cover-open".
            if (reason == nullptr || std::string_view(reason) == "none")
                continue;
            reasons += (reasons.empty() ? "" : ", ") + std::string(reason);
        }
    }
    return std::optional<std::string>(reasons);
}

} // namespace pixspool
