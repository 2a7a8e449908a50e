#include "CupsJob.h"

#include "CupsConnection.h"

#include <array>
#include <iostream>
#include <memory>

namespace pixspool {

namespace {

struct RequestDeleter
{
    void operator()(ipp_t *request) const { ippDelete(request); }
};
using Request = std::unique_ptr<ipp_t, RequestDeleter>;

} // namespace

CupsJob::CupsJob(const CupsConnection &connection, const CupsPrinter &printer)
    : m_connection(connection)
    , m_printer(printer)
{}

bool CupsJob::print(const CupsOptionList &options, const Pixspool::PageSource &next, double widthPoints,
                    double heightPoints)
{
    const PImage *page = next();
    if (page == nullptr)
        return fail("no pages");
    http_t *http = m_connection.http();
    const cups_dest_t *dest = m_printer.dest();
    if (http == nullptr || dest == nullptr)
        return fail("connect");
    // The address the scheduler gave with the printer, through the connection it was looked up on:
    // no second look-up of the printer, which libcups would make on a connection of its own.
    const char *uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
    std::array<char, 256> scheme{}, user{}, host{}, resource{};
    int port = 0;
    if (uri == nullptr
        || httpSeparateURI(HTTP_URI_CODING_ALL, uri, scheme.data(), int(scheme.size()), user.data(), int(user.size()),
                           host.data(), int(host.size()), &port, resource.data(), int(resource.size()))
               < HTTP_URI_STATUS_OK)
        return fail("printer address");
    // The scheduler's silence is measured from its last answer (or the data it last took), not
    // from each request: a cancel stops the job before its next one.
    const auto step = [this] { return !m_connection.cancelRequested(); };
    if (!step() || !m_connection.ready())
        return fail("cancelled before the job");

    const Request request(ippNewRequest(IPP_OP_PRINT_JOB));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title);
    // Among the options: libcups writes the document format of its own otherwise, a second one.
    cups_option_t *list = nullptr;
    int count = cupsAddOption("document-format", CUPS_FORMAT_PDF, 0, &list);
    for (const auto &[name, value] : options)
        count = cupsAddOption(name.c_str(), value.c_str(), count, &list);
    cupsEncodeOptions2(request.get(), count, list, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request.get(), count, list, IPP_TAG_JOB);
    cupsFreeOptions(count, list);

    http_status_t sent = cupsSendRequest(http, request.get(), resource.data(), CUPS_LENGTH_VARIABLE);
    if (sent != HTTP_STATUS_CONTINUE)
        return refusedEarly(sent, resource.data(), "send job");
    m_connection.heard();
    PdfPageStream pdf([this, http, &step, &sent](const char *data, std::size_t size) {
        if (!step())
            return false;
        sent = cupsWriteRequestData(http, data, size);
        if (sent != HTTP_STATUS_CONTINUE)
            return false;
        m_connection.heard();
        return true;
    });
    for (; page != nullptr; page = next())
        if (!pdf.addPage(*page, widthPoints, heightPoints))
            return refusedEarly(sent, resource.data(), "write page");
    if (!pdf.finish())
        return refusedEarly(sent, resource.data(), "end document");
    // Until its last chunk the request can still be dropped whole; from then on the scheduler has
    // the job, and its answer (the job's id) is what a cancel needs to withdraw it.
    if (!step())
        return fail("cancelled before the job was complete");
    m_connection.answerAwaited();
    const Request response(m_connection.ready() ? cupsGetResponse(http, resource.data()) : nullptr);
    m_unansweredWhole = response == nullptr;
    if (response == nullptr)
        return fail("job");
    m_connection.heard();
    if (ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) {
        m_printerGone = ippGetStatusCode(response.get()) == IPP_STATUS_ERROR_NOT_FOUND;
        return fail("job");
    }
    if (ipp_attribute_t *id = ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER))
        m_jobId = ippGetInteger(id, 0);
    if (m_connection.cancelRequested())
        return keptAfterCancel();
    return true;
}

bool CupsJob::refusedEarly(http_status_t status, const char *resource, const char *step)
{
    // The scheduler answered before the document was whole (and may have closed the connection
    // since, which failed the write): its refusal tells why (a queue deleted since the printer was
    // looked up among them).
    const bool answerMayWait = status == HTTP_STATUS_OK || status == HTTP_STATUS_ERROR;
    const Request response(answerMayWait && m_connection.ready() ? cupsGetResponse(m_connection.http(), resource)
                                                                 : nullptr);
    if (response != nullptr)
        m_printerGone = ippGetStatusCode(response.get()) == IPP_STATUS_ERROR_NOT_FOUND;
    // Else the connection failed without an answer, and libcups could not make it again.
    else
        m_unreached = status == HTTP_STATUS_ERROR || status == HTTP_STATUS_SERVICE_UNAVAILABLE;
    return fail(step);
}

bool CupsJob::keptAfterCancel() const
{
    if (m_jobId > 0 && m_connection.ready() && cupsCancelJob2(m_connection.http(), m_printer.dest()->name, m_jobId, 0) == IPP_STATUS_OK)
        return false;
    std::clog << "print: job " << m_jobId << " for " << m_printer.dest()->name
              << " was not withdrawn after a cancel: " << cupsLastErrorString() << '\n';
    return true;
}

bool CupsJob::fail(const char *step) const
{
    std::clog << "print: " << step << " failed for " << (m_printer.dest() ? m_printer.dest()->name : "")
              << ": " << cupsLastErrorString() << '\n';
    return false;
}

} // namespace pixspool
