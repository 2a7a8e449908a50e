#pragma once
// The printing package on CUPS: printers and the default from the scheduler, papers and
// resolutions from the printer's capabilities, the preferences dialog of our own, and jobs sent as
// one PDF document of one page per image through the CUPS job interface.

#include "CupsCapabilities.h"
#include "CupsConnection.h"
#include "CupsJobFollower.h"
#include "CupsJobWatch.h"
#include "Pixspool.h"
#include "PreferencesDialog.h"

#include <functional>
#include <memory>
#include <mutex>

namespace pixspool {

class PixspoolCups : public Pixspool
{
public:
    // `server`: the scheduler's address or socket path; empty for the user's configured one.
    explicit PixspoolCups(std::string server = {}, std::shared_ptr<PreferencesDialog> dialog = {});

    void setPreferencesDialog(std::shared_ptr<PreferencesDialog> dialog) { m_dialog = std::move(dialog); }
    const std::string &server() const { return m_server; }
    // The input of the next preferences dialog.
    const std::optional<DevMode> &currentDevMode() const { return m_current; }

    std::vector<std::string> printers() override;
    std::optional<std::string> defaultPrinter() override;
    std::optional<PrinterList> printerList() override;
    std::optional<DevMode> loadPreferences(const std::string &printer, const std::string &folder,
                                           bool overrideStatic = true) override;
    // The scheduler is asked in the dialog's worker; `closed` runs on the interface thread.
    void preferences(const std::string &printer, const std::string &folder, std::function<void()> closed) override;
    // The preferences' resolution, else the scheduler's default for the printer. Throws
    // PrintSystemError when the scheduler does not answer in time (or cannot be reached) or
    // answers that it does not know the printer; another refusal to tell of it throws too.
    std::optional<PrintResolution> printResolution(const std::string &printer, const std::string &folder) override;
    // The top of the printer's custom range, or of its named media where they go further. Throws
    // as printResolution does.
    std::optional<DcPaperSize> largestPaper(const std::string &printer) override;
    PaperTable paperTable(const std::string &printer) override;
    bool printPages(const std::string &printer, const PageSource &next, const std::string &folder, int copies,
                    std::optional<int> paperLength, std::optional<int> paperWidth) override;
    void cancelJobs() override;
    std::shared_ptr<JobWatch> watchJobs(const std::string &printer) override;

    // The one follower of every print's jobs once the print has told.
    const std::shared_ptr<CupsJobFollower> &follower() const { return m_follower; }

    // The capabilities of one printer; empty when the scheduler does not know it.
    CupsCapabilities capabilities(const std::string &printer) const;

private:
    // What the printer offers, asked as part of a print: as patient as its job, and stopped with
    // it. Throws as printResolution does.
    CupsCapabilities capabilitiesForPrint(const std::string &printer) const;
    // The watch of the printer's jobs, if one is on.
    std::shared_ptr<CupsJobWatch> watching(const std::string &printer) const;

    std::string m_server;
    std::shared_ptr<PreferencesDialog> m_dialog;
    std::optional<DevMode> m_current;
    // A dialog that answers after the package is gone finds this expired.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Fired by cancelJobs; shared with the prints' connections, which may outlive a replaced package.
    std::shared_ptr<CancelSignal> m_cancel = std::make_shared<CancelSignal>();
    std::shared_ptr<CupsJobFollower> m_follower;
    // The watch begun last; its run holds it.
    mutable std::mutex m_watchMutex;
    std::weak_ptr<CupsJobWatch> m_watch;
};

} // namespace pixspool
