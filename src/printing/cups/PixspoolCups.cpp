#include "PixspoolCups.h"

#include "CupsConnection.h"
#include "CupsJob.h"
#include "PaperSettings.h"
#include "PreferencesFiles.h"

#include <iostream>

namespace pixspool {

PixspoolCups::PixspoolCups(std::string server, std::shared_ptr<PreferencesDialog> dialog)
    : m_server(std::move(server))
    , m_dialog(std::move(dialog))
{}

std::vector<std::string> PixspoolCups::printers()
{
    const CupsConnection connection(m_server);
    std::vector<std::string> names;
    if (connection.http() == nullptr)
        return names;
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(connection.http(), &dests);
    for (int index = 0; index < count; ++index)
        if (dests[index].instance == nullptr)
            names.emplace_back(dests[index].name);
    cupsFreeDests(count, dests);
    return names;
}

std::optional<std::string> PixspoolCups::defaultPrinter()
{
    const CupsConnection connection(m_server);
    if (connection.http() == nullptr)
        return std::nullopt;
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(connection.http(), &dests);
    std::optional<std::string> name;
    if (const cups_dest_t *chosen = cupsGetDest(nullptr, nullptr, count, dests))
        name = chosen->name;
    cupsFreeDests(count, dests);
    return name;
}

CupsCapabilities PixspoolCups::capabilities(const std::string &printer) const
{
    const CupsConnection connection(m_server);
    return CupsCapabilities::of(CupsPrinter(connection, printer));
}

PaperTable PixspoolCups::paperTable(const std::string &printer)
{
    return capabilities(printer).papers;
}

std::optional<DevMode> PixspoolCups::preferencesOf(const std::string &printer, const std::string &folder,
                                                   const CupsCapabilities &capabilities, bool printerExists) const
{
    if (std::optional<DevMode> saved = readPreferencesFile(
            pixspool::printFilePath(stdSavedPrinterName(printer), pathFromUtf8(folder))))
        return saved;
    if (!printerExists)
        return std::nullopt;
    return capabilities.defaults();
}

std::optional<DevMode> PixspoolCups::loadPreferences(const std::string &printer, const std::string &folder,
                                                     bool overrideStatic)
{
    const CupsConnection connection(m_server);
    const CupsPrinter found(connection, printer);
    std::optional<DevMode> mode = preferencesOf(printer, folder, CupsCapabilities::of(found), found.exists());
    if (mode && overrideStatic)
        m_current = mode;
    return mode;
}

void PixspoolCups::preferences(const std::string &printer, const std::string &folder, std::function<void()> closed)
{
    const std::optional<DevMode> mode = loadPreferences(printer, folder, true);
    if (!mode || !m_dialog) {
        closed();
        return;
    }
    CupsCapabilities offered = capabilities(printer);
    const PaperTable papers = offered.papers;
    m_dialog->open(printer, *mode, offered,
                   [this, alive = std::weak_ptr<bool>(m_alive), printer, folder, papers,
                    closed = std::move(closed)](std::optional<DevMode> answer) {
                       if (answer && !alive.expired()) {
                           pixspool::correctPaperSize(*answer, papers);
                           m_current = answer;
                           if (const std::optional<std::string> error = savePreferences(printer, *answer, folder))
                               std::clog << "Exception: " << *error << '\n';
                       }
                       closed();
                   });
}

bool PixspoolCups::printPages(const std::string &printer, const PageSource &next, const std::string &folder, int copies,
                              std::optional<int> paperLength, std::optional<int> paperWidth)
{
    const CupsConnection connection(m_server);
    const CupsPrinter found(connection, printer);
    if (!found.exists()) {
        std::clog << "print: no printer " << printer << '\n';
        return false;
    }
    const CupsCapabilities offered = CupsCapabilities::of(found);
    std::optional<DevMode> mode = preferencesOf(printer, folder, offered, true);
    applyJobSettings(*mode, copies, paperLength, paperWidth);
    if (!fillPaperSize(*mode, offered.papers)) {
        std::clog << "print: no paper size for " << printer << '\n';
        return false;
    }
    CupsOptionList options = cupsOptionsOf(*mode);
    setOption(options, "media", offered.mediaOption(*mode));
    setOption(options, "copies", std::to_string(copies));
    CupsJob job(connection, m_server, printer);
    return job.print(options, next, PdfPageStream::pointsOfTenths(mode->dmPaperWidth()),
                     PdfPageStream::pointsOfTenths(mode->dmPaperLength()));
}

} // namespace pixspool
