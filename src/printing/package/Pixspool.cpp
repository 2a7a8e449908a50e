/*
 * Joins the backend-independent calls of the printing interface to the package's free functions,
 * converting UTF-8 folders to paths on the way. What needs the print system goes through the
 * virtual paperTable and printPages.
 */
#include "Pixspool.h"

#include "PaperSettings.h"
#include "PreferencesFiles.h"

namespace pixspool {

std::optional<std::string> Pixspool::savePreferences(const std::string &printer, const DevMode &mode,
                                                     const std::string &folder)
{
    return writePreferencesFile(pixspool::printFilePath(stdSavedPrinterName(printer), pathFromUtf8(folder)), mode);
}

void Pixspool::correctPaperSize(const std::string &printer, DevMode &mode)
{
    // The namespace qualifier selects the free function; the bare name would find this member
    // instead.
    pixspool::correctPaperSize(mode, paperTable(printer));
}

bool Pixspool::printImages(const std::string &printer, std::span<const PImage> images, const std::string &folder,
                           int copies, std::optional<int> paperLength, std::optional<int> paperWidth)
{
    // The page source holds this counter and the span by reference, so it must not be called after
    // printImages returns.
    std::size_t next = 0;
    return printPages(
        printer, [&images, &next]() { return next < images.size() ? &images[next++] : nullptr; }, folder, copies,
        paperLength, paperWidth);
}

std::string Pixspool::printFilePath(const std::string &savedPrinterName, const std::string &folder)
{
    const std::u8string text = pixspool::printFilePath(savedPrinterName, pathFromUtf8(folder)).u8string();
    return {text.begin(), text.end()};
}

} // namespace pixspool
