#include "CupsJob.h"

#include "CupsConnection.h"

#include <iostream>

namespace pixspool {

CupsJob::CupsJob(const CupsConnection &connection, std::string server, std::string printer)
    : m_connection(connection)
    , m_server(std::move(server))
    , m_printer(std::move(printer))
{}

bool CupsJob::print(const CupsOptionList &options, const Pixspool::PageSource &next, double widthPoints,
                    double heightPoints)
{
    const PImage *page = next();
    if (page == nullptr)
        return fail("no pages");
    http_t *http = m_connection.http();
    if (http == nullptr)
        return fail("connect");
    // Each request is given the whole wait of its own; a cancel stops the job before its next one.
    const auto step = [this] {
        m_connection.heard();
        return !m_connection.cancelRequested();
    };
    if (!step())
        return fail("cancelled before create job");
    cups_option_t *list = nullptr;
    int count = 0;
    for (const auto &[name, value] : options)
        count = cupsAddOption(name.c_str(), value.c_str(), count, &list);
    m_jobId = cupsCreateJob(http, m_printer.c_str(), title, count, list);
    cupsFreeOptions(count, list);
    if (m_jobId <= 0)
        return fail("create job");
    if (!step() || cupsStartDocument(http, m_printer.c_str(), m_jobId, title, CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE)
        return fail("start document");
    PdfPageStream pdf([http, &step](const char *data, std::size_t size) {
        return step() && cupsWriteRequestData(http, data, size) == HTTP_STATUS_CONTINUE;
    });
    for (; page != nullptr; page = next())
        if (!pdf.addPage(*page, widthPoints, heightPoints))
            return fail("write page");
    if (!pdf.finish())
        return fail("end document");
    if (!step() || cupsFinishDocument(http, m_printer.c_str()) > IPP_STATUS_OK_CONFLICTING)
        return fail("finish document");
    return true;
}

bool CupsJob::fail(const char *step)
{
    std::clog << "print: " << step << " failed for " << m_printer << ": " << cupsLastErrorString() << '\n';
    if (m_jobId > 0) {
        // The job's own connection may be in the middle of a request: cancel through a new one,
        // briefly, since a scheduler that did not answer the job may not answer this either.
        const CupsConnection cancel(m_server, CupsConnection::Wait::brief);
        if (cancel.http() != nullptr)
            cupsCancelJob2(cancel.http(), m_printer.c_str(), m_jobId, 0);
    }
    return false;
}

} // namespace pixspool
