#pragma once
// The printing package: the one place where the application talks to the system's printing. It
// lists the printers, reads the default one, keeps one preferences file per printer (a device mode
// block), opens the preferences dialog of a printer, corrects the paper picked there from the
// printer's capabilities, tells the resolution a printer prints at and prints raster pages.
// Backends: CUPS (PixspoolCups) and the Windows spooler (PixspoolWin32). Names and folders are
// UTF-8 text.

#include "DevMode.h"
#include "JobWatch.h"
#include "PixspoolTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pixspool {

class Pixspool
{
public:
    virtual ~Pixspool() = default;

    // In the system's order; empty when listing fails.
    virtual std::vector<std::string> printers() = 0;
    virtual std::optional<std::string> defaultPrinter() = 0;

    struct PrinterList
    {
        std::vector<std::string> printers;
        std::optional<std::string> defaultPrinter;
    };
    // Both in one go, where the system tells them in one answer; nothing when the print system did
    // not answer (in time, or at all), which is no empty list: it tells of no printer that is gone.
    // May take seconds when the print system is slow to answer: callers ask from a worker. Safe on
    // any thread.
    virtual std::optional<PrinterList> printerList() { return PrinterList{printers(), defaultPrinter()}; }

    // The saved preferences file of the printer, else the driver's defaults (never written to
    // disk), else nothing. With `overrideStatic` the result becomes the current device mode, the
    // input of the next preferences dialog.
    virtual std::optional<DevMode> loadPreferences(const std::string &printer, const std::string &folder,
                                                   bool overrideStatic = true) = 0;
    // The error text, or nothing when the file was written.
    std::optional<std::string> savePreferences(const std::string &printer, const DevMode &mode,
                                               const std::string &folder);

    // Opens the printer's preferences dialog on its current device mode. When the user confirms,
    // the paper is corrected, the result becomes current and is saved. `closed` runs once the
    // dialog has closed, whatever the answer.
    virtual void preferences(const std::string &printer, const std::string &folder, std::function<void()> closed) = 0;

    // The resolution the printer prints at: the one its saved preferences ask for, else the
    // printer's default; and whether it prints colour. Nothing when the printer tells no
    // resolution. A backend that can tell why it could not ask throws PrintSystemError (no answer
    // in time, no such printer); others answer nothing then. Asks the print system: callers ask
    // from a worker.
    virtual std::optional<PrintResolution> printResolution(const std::string &printer, const std::string &folder) = 0;

    // The widest and the longest paper the printer takes, in tenths of a millimetre (cx across, cy
    // along); nothing when it states no limit. Asks the print system, as printResolution does and
    // with the same errors: callers ask from a worker.
    virtual std::optional<DcPaperSize> largestPaper(const std::string &) { return std::nullopt; }

    // The printer's papers: names, ids and sizes in tenths of a millimetre.
    virtual PaperTable paperTable(const std::string &printer) = 0;
    // A predefined paper takes the size of the printer's table.
    void correctPaperSize(const std::string &printer, DevMode &mode);

    // The next page of a job, or null after the last; a page stays valid until the next call, so
    // a job of any length holds one page at a time.
    using PageSource = std::function<const PImage *()>;

    // One spooler document of one page per image, each stretched over the label area. The paper
    // (tenths of a millimetre) is used only when both values are given; else the preferences'
    // paper, else the size the capabilities give its id. True when every page was sent; a job that
    // fails leaves nothing half-made in the queue (cancelled, or never made). A backend that can
    // tell why throws PrintSystemError when the print system did not answer in time or does not
    // know the printer.
    virtual bool printPages(const std::string &printer, const PageSource &next, const std::string &folder, int copies,
                            std::optional<int> paperLength, std::optional<int> paperWidth) = 0;
    // Every job in progress gives up at its next wait for the print system and is cancelled; it
    // answers false. Jobs started afterwards are not affected. Safe on any thread; a backend whose
    // jobs cannot be stopped does nothing.
    virtual void cancelJobs() {}

    // Follows the jobs made for the printer from now on, until the watch is gone or another one
    // begins; nothing from a backend that cannot follow its jobs. Asks nothing yet: safe on any
    // thread.
    virtual std::shared_ptr<JobWatch> watchJobs(const std::string &) { return nullptr; }

    bool printImages(const std::string &printer, std::span<const PImage> images, const std::string &folder, int copies,
                     std::optional<int> paperLength, std::optional<int> paperWidth);
    bool printImage(const std::string &printer, const PImage &image, const std::string &folder, int copies,
                    std::optional<int> paperLength, std::optional<int> paperWidth)
    {
        return printImages(printer, std::span<const PImage>(&image, 1), folder, copies, paperLength, paperWidth);
    }

    // The preferences file's path, empty without a folder.
    static std::string printFilePath(const std::string &savedPrinterName, const std::string &folder);
};

} // namespace pixspool
