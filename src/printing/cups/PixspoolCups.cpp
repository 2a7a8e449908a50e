/*
 * Answers questions about printers, keeps the preferences current and sends print jobs, with a new
 * CupsConnection for each operation that asks the scheduler. Questions outside a print use the
 * brief wait and show a missing printer in their result; those belonging to a print use the job
 * wait, carry the cancel signal and throw when the printer is not found. A run calls watchJobs
 * before printPages, which then reports its jobs to that watch and shares its deadline. The mutex
 * guards only the pointer to the watch, not the current preferences.
 */
#include "PixspoolCups.h"

#include "CupsConnection.h"
#include "CupsJob.h"
#include "PaperSettings.h"
#include "PreferencesFiles.h"
#include "PrintSystemError.h"

#include <iostream>
#include <stdexcept>

namespace pixspool {

namespace {

// The scheduler's printers (their instances left out) and its default, from one answer; nothing
// without one.
std::optional<Pixspool::PrinterList> listOf(const CupsConnection &connection)
{
    // To CUPS a null connection means the default server, so without this check the list could
    // come from a scheduler other than the one configured.
    if (connection.http() == nullptr)
        return std::nullopt;
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(connection.http(), &dests);
    // A count of 0 can mean no printers or a failed request, so the count alone does not decide
    // whether there is a list.
    if (!destsListed(connection, count)) {
        cupsFreeDests(count, dests);
        return std::nullopt;
    }
    Pixspool::PrinterList list;
    // An instance is a saved set of options for the same queue; listing it would repeat the
    // printer's name.
    for (int index = 0; index < count; ++index)
        if (dests[index].instance == nullptr)
            list.printers.emplace_back(dests[index].name);
    // Null for name and instance asks for the default. The pointer leads into dests, so it has to
    // be read before the array is freed.
    if (const cups_dest_t *chosen = cupsGetDest(nullptr, nullptr, count, dests))
        list.defaultPrinter = chosen->name;
    cupsFreeDests(count, dests);
    return list;
}

// The saved preferences file, else the printer's defaults, else nothing.
std::optional<DevMode> preferencesOf(const std::string &printer, const std::string &folder,
                                     const CupsCapabilities &capabilities, bool printerExists)
{
    // The file is tried before looking at printerExists, so saved preferences load even while the
    // scheduler is silent or the queue is gone. With printerExists true the result is never empty,
    // and printResolution and printPages dereference it on that ground.
    if (std::optional<DevMode> saved = readPreferencesFile(
            pixspool::printFilePath(stdSavedPrinterName(printer), pathFromUtf8(folder))))
        return saved;
    if (!printerExists)
        return std::nullopt;
    return capabilities.defaults();
}

// Why the printer was not found through the connection: the scheduler said it has none such, did
// not answer or could not be reached, or refused to tell (no PrintSystemError: it answered).
[[noreturn]] void throwNotFound(const CupsConnection &connection, const CupsPrinter &looked, const std::string &printer)
{
    if (looked.gone())
        throw PrintSystemError(PrintProblem::noPrinter, "the print system has no printer " + printer);
    if (connection.unanswered())
        throw PrintSystemError(PrintProblem::noAnswer, "the print system did not answer about " + printer);
    // cupsLastErrorString tells of the latest CUPS call, so no other call may come between the
    // failed lookup and this line.
    throw std::runtime_error("the print system refused to tell of " + printer + ": " + cupsLastErrorString());
}

} // namespace

// The follower is built from m_server, because the parameter has been moved from by then; this
// relies on m_server being declared before m_follower.
PixspoolCups::PixspoolCups(std::string server, std::shared_ptr<PreferencesDialog> dialog)
    : m_server(std::move(server))
    , m_dialog(std::move(dialog))
    , m_follower(std::make_shared<CupsJobFollower>(m_server))
{}

std::vector<std::string> PixspoolCups::printers()
{
    // Silence looks like an empty list here; a caller that must tell the two apart uses
    // printerList.
    return printerList().value_or(PrinterList()).printers;
}

std::optional<std::string> PixspoolCups::defaultPrinter()
{
    return printerList().value_or(PrinterList()).defaultPrinter;
}

std::optional<Pixspool::PrinterList> PixspoolCups::printerList()
{
    return listOf(CupsConnection(m_server, CupsConnection::Wait::brief));
}

CupsCapabilities PixspoolCups::capabilities(const std::string &printer) const
{
    const CupsConnection connection(m_server, CupsConnection::Wait::brief);
    return CupsCapabilities::of(CupsPrinter(connection, printer));
}

PaperTable PixspoolCups::paperTable(const std::string &printer)
{
    return capabilities(printer).papers;
}

void PixspoolCups::cancelJobs()
{
    // Reaches the connections that were given m_cancel, those of capabilitiesForPrint and
    // printPages. Brief connections are made without it.
    m_cancel->cancel();
}

CupsCapabilities PixspoolCups::capabilitiesForPrint(const std::string &printer) const
{
    const CupsConnection connection(m_server, CupsConnection::Wait::job, m_cancel);
    const CupsPrinter found(connection, printer);
    // Throwing here means the callers need no check for a printer that offers nothing because it
    // was not found.
    if (!found.exists())
        throwNotFound(connection, found, printer);
    return CupsCapabilities::of(found);
}

std::optional<PrintResolution> PixspoolCups::printResolution(const std::string &printer, const std::string &folder)
{
    const CupsCapabilities offered = capabilitiesForPrint(printer);
    std::optional<PrintResolution> resolution = resolutionOf(*preferencesOf(printer, folder, offered, true));
    // A saved block may name no resolution; the printer's defaults are then asked, and they may
    // have none either.
    if (!resolution)
        resolution = resolutionOf(offered.defaults());
    // Colour is taken from what the printer offers, whichever block gave the resolution.
    if (resolution)
        resolution->colour = offered.colour;
    return resolution;
}

std::optional<DcPaperSize> PixspoolCups::largestPaper(const std::string &printer)
{
    return capabilitiesForPrint(printer).largestPaper();
}

std::shared_ptr<JobWatch> PixspoolCups::watchJobs(const std::string &printer)
{
    auto watch = std::make_shared<CupsJobWatch>(m_server, printer, m_follower);
    const std::lock_guard lock(m_watchMutex);
    // Only a weak pointer is kept: the caller owns the watch, and it ends with its run. A later
    // call replaces it, even for another printer.
    m_watch = watch;
    return watch;
}

std::shared_ptr<CupsJobWatch> PixspoolCups::watching(const std::string &printer) const
{
    const std::lock_guard lock(m_watchMutex);
    std::shared_ptr<CupsJobWatch> watch = m_watch.lock();
    // A watch begun for printer A is not used for a job to printer B, which then prints unwatched,
    // as it does when the run has released its watch.
    return watch && watch->printer() == printer ? watch : nullptr;
}

std::optional<DevMode> PixspoolCups::loadPreferences(const std::string &printer, const std::string &folder,
                                                     bool overrideStatic)
{
    const CupsConnection connection(m_server, CupsConnection::Wait::brief);
    const CupsPrinter found(connection, printer);
    std::optional<DevMode> mode = preferencesOf(printer, folder, CupsCapabilities::of(found), found.exists());
    // An empty result leaves the current preferences as they were, and with overrideStatic false
    // the caller only looks.
    if (mode && overrideStatic)
        m_current = mode;
    return mode;
}

void PixspoolCups::preferences(const std::string &printer, const std::string &folder, std::function<void()> closed)
{
    if (!m_dialog) {
        // The caller waits for closed in each case, so it is called even when no dialog can show.
        closed();
        return;
    }
    // Runs in a worker: it touches nothing of the package.
    PreferencesDialog::Load load = [server = m_server, printer, folder]() -> std::optional<PreferencesSetup> {
        // Works only on the captured copies, since the package may be destroyed while the
        // scheduler is being asked.
        const CupsConnection connection(server, CupsConnection::Wait::brief);
        const CupsPrinter found(connection, printer);
        // A printer the scheduler does not tell of (gone, or no answer) has nothing to set.
        if (!found.exists())
            return std::nullopt;
        CupsCapabilities offered = CupsCapabilities::of(found);
        std::optional<DevMode> mode = preferencesOf(printer, folder, offered, true);
        if (!mode)
            return std::nullopt;
        return PreferencesSetup{std::move(*mode), std::move(offered)};
    };
    m_dialog->open(printer, std::move(load),
                   [this, alive = std::weak_ptr<bool>(m_alive), printer, folder, closed = std::move(closed)](
                       std::optional<PreferencesSetup> opened, std::optional<DevMode> chosen) {
                       // this may be used only after the alive check; closed is called below
                       // either way.
                       if (opened && !alive.expired()) {
                           // Taken over even when the user cancelled, so the current preferences
                           // are those the dialog showed.
                           m_current = opened->current;
                           if (chosen) {
                               // The size is corrected before both the assignment and the saving,
                               // so that memory and file agree. If saving fails, the choice still
                               // holds in memory and the error is only logged.
                               pixspool::correctPaperSize(*chosen, opened->capabilities.papers);
                               m_current = chosen;
                               if (const std::optional<std::string> error = savePreferences(printer, *chosen, folder))
                                   std::clog << "Exception: " << *error << '\n';
                           }
                       }
                       closed();
                   });
}

bool PixspoolCups::printPages(const std::string &printer, const PageSource &next, const std::string &folder, int copies,
                              std::optional<int> paperLength, std::optional<int> paperWidth)
{
    // A run's jobs share its deadline with its watch.
    const std::shared_ptr<CupsJobWatch> watch = watching(printer);
    if (watch)
        watch->deadline()->resume();
    const CupsConnection connection(m_server, CupsConnection::Wait::job, m_cancel,
                                    watch ? watch->deadline() : nullptr);
    const CupsPrinter found(connection, printer);
    if (!found.exists()) {
        // A cancelled lookup also leaves the printer not found; that is the user's wish and
        // returns false, not an error.
        if (connection.cancelRequested())
            return false;
        throwNotFound(connection, found, printer);
    }
    const CupsCapabilities offered = CupsCapabilities::of(found);
    std::optional<DevMode> mode = preferencesOf(printer, folder, offered, true);
    // Length and width given for this job go into the block first, since fillPaperSize and the
    // media option work from the block.
    applyJobSettings(*mode, copies, paperLength, paperWidth);
    if (!fillPaperSize(*mode, offered.papers)) {
        std::clog << "print: no paper size for " << printer << '\n';
        return false;
    }
    CupsOptionList options = cupsOptionsOf(*mode);
    // Set after the options taken from the preferences, because this job's paper and copies are to
    // count.
    setOption(options, "media", offered.mediaOption(*mode));
    setOption(options, "copies", std::to_string(copies));
    if (watch)
        watch->beforeJob(connection);
    CupsJob job(connection, found);
    // The block holds tenths of a millimetre: A4 is 2100 by 2970, about 595 by 842 points. Width
    // goes first.
    const bool printed = job.print(options, next, PdfPageStream::pointsOfTenths(mode->dmPaperWidth()),
                                   PdfPageStream::pointsOfTenths(mode->dmPaperLength()));
    // A job handed over whole that never answered is followed too, though its id is not known.
    if (watch && (job.jobId() > 0 || job.unansweredWhole()))
        watch->jobMade(job.jobId(), printed);
    if (printed)
        return true;
    // A queue that is gone is tested before silence, so the more exact problem is the one
    // reported.
    if (job.printerGone())
        throw PrintSystemError(PrintProblem::noPrinter, "the print system has no printer " + printer);
    // Cancelling can leave a request unanswered as well, so a cancelled job is left out here and
    // ends as false.
    if ((connection.unanswered() || job.unreached()) && !connection.cancelled())
        throw PrintSystemError(PrintProblem::noAnswer, "the print system did not answer the job for " + printer);
    return false;
}

} // namespace pixspool
