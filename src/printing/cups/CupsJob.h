#pragma once
// One CUPS job: created with its options, its pages streamed to the scheduler as one PDF document,
// and cancelled when any step fails, so a half-sent job never prints.

#include "CupsOptions.h"
#include "PdfPageStream.h"
#include "Pixspool.h"

#include <string>

namespace pixspool {

class CupsConnection;

class CupsJob
{
public:
    // "Document", the name every job carries.
    static constexpr const char *title = "Document";

    // `server` opens a second connection for the cancel when the job's own is spoilt.
    CupsJob(const CupsConnection &connection, std::string server, std::string printer);

    // True when the scheduler took the whole document.
    bool print(const CupsOptionList &options, const Pixspool::PageSource &next, double widthPoints, double heightPoints);
    // The scheduler's job id, 0 before the job was created or when creating it failed.
    int jobId() const { return m_jobId; }

private:
    bool fail(const char *step);

    const CupsConnection &m_connection;
    std::string m_server;
    std::string m_printer;
    int m_jobId = 0;
};

} // namespace pixspool
