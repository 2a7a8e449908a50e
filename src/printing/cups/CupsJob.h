#pragma once
// One CUPS job, made by one request that carries its whole document: its pages streamed to the
// scheduler as one PDF document inside the request, on the print's own connection. The scheduler
// makes the job only once the request has come whole, so a print that gives up part-way (no
// answer, a cancel) leaves nothing behind in the queue.

#include "CupsOptions.h"
#include "PdfPageStream.h"
#include "Pixspool.h"

#include <cups/http.h>

namespace pixspool {

class CupsConnection;
class CupsPrinter;

class CupsJob
{
public:
    // "Document", the name every job carries.
    static constexpr const char *title = "Document";

    // `printer` was looked up through `connection`.
    CupsJob(const CupsConnection &connection, const CupsPrinter &printer);

    // True when the scheduler took the whole document and keeps the job. A job cancelled after it
    // was handed over whole is withdrawn: false, unless the scheduler would not withdraw it.
    bool print(const CupsOptionList &options, const Pixspool::PageSource &next, double widthPoints, double heightPoints);
    // The scheduler's job id, 0 until the scheduler answered with the job.
    int jobId() const { return m_jobId; }
    // Whether the request went out whole and no answer came: the scheduler may hold the job.
    bool unansweredWhole() const { return m_unansweredWhole; }
    // Whether the scheduler refused the job for a printer it does not know (any more).
    bool printerGone() const { return m_printerGone; }
    // Whether the request stopped before it went out whole without an answer, the scheduler gone
    // (it could not be reached again, or dropped the connection).
    bool unreached() const { return m_unreached; }

private:
    bool fail(const char *step) const;
    // A request that stopped before it went out whole with the HTTP status of its last step.
    bool refusedEarly(http_status_t status, const char *resource, const char *step);
    // After a cancel that came while the job was answered: true when the job stays.
    bool keptAfterCancel() const;

    const CupsConnection &m_connection;
    const CupsPrinter &m_printer;
    int m_jobId = 0;
    bool m_unansweredWhole = false;
    bool m_printerGone = false;
    bool m_unreached = false;
};

} // namespace pixspool
