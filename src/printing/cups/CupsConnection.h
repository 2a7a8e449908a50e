#pragma once
// One connection to a CUPS scheduler, and a printer looked up through it with its capabilities.
// Every operation of the backend opens its own, so that print workers and the user-interface
// thread never share one.

#include <cups/cups.h>

#include <memory>
#include <string>

namespace pixspool {

class CupsConnection
{
public:
    // How long the operation waits for the scheduler. Listing printers and opening the preferences
    // dialog give up after a few seconds, so that an unreachable scheduler leaves the printer list
    // empty soon; a job keeps libcups's own patience with a busy scheduler.
    enum class Wait { brief, job };
    static constexpr int briefWaitMs = 3000;

    // The scheduler's address: a host (with ":port"), or the path of its local socket; empty for
    // the user's configured scheduler.
    CupsConnection(const std::string &server, Wait wait);
    ~CupsConnection();
    CupsConnection(const CupsConnection &) = delete;
    CupsConnection &operator=(const CupsConnection &) = delete;

    // Null when the scheduler cannot be reached.
    http_t *http() const { return m_http; }

private:
    http_t *m_http = nullptr;
};

// A printer of the scheduler with its capabilities, looked up once.
class CupsPrinter
{
public:
    CupsPrinter(const CupsConnection &connection, const std::string &name);
    ~CupsPrinter();
    CupsPrinter(const CupsPrinter &) = delete;
    CupsPrinter &operator=(const CupsPrinter &) = delete;

    // False when the scheduler does not know the printer.
    bool exists() const { return m_dest != nullptr && m_info != nullptr; }
    http_t *http() const { return m_http; }
    cups_dest_t *dest() const { return m_dest; }
    cups_dinfo_t *info() const { return m_info; }

private:
    http_t *m_http;
    cups_dest_t *m_dest = nullptr;
    cups_dinfo_t *m_info = nullptr;
};

} // namespace pixspool
