#pragma once
// The printing package on the Windows spooler and graphics interface: printers and the default from
// the spooler, the driver's own preferences dialog and paper table, and jobs drawn page by page into
// a printer device context. Needs nothing but Win32 (and the package's shared files).

#include "Pixspool.h"

namespace pixspool {

class PixspoolWin32 : public Pixspool
{
public:
    // The input of the next preferences dialog: the last block loaded for it or confirmed in it.
    const std::optional<DevMode> &currentDevMode() const { return m_current; }

    std::vector<std::string> printers() override;
    std::optional<std::string> defaultPrinter() override;
    std::optional<DevMode> loadPreferences(const std::string &printer, const std::string &folder,
                                           bool overrideStatic = true) override;
    // The driver's dialog is modal: `closed` runs before this returns.
    void preferences(const std::string &printer, const std::string &folder, std::function<void()> closed) override;
    // The preferences' resolution, else the driver's default, else that of a device context on
    // them.
    std::optional<PrintResolution> printResolution(const std::string &printer, const std::string &folder) override;
    PaperTable paperTable(const std::string &printer) override;
    bool printPages(const std::string &printer, const PageSource &next, const std::string &folder, int copies,
                    std::optional<int> paperLength, std::optional<int> paperWidth) override;

private:
    std::optional<DevMode> m_current;
};

} // namespace pixspool
