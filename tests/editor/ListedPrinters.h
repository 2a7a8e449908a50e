#pragma once
// A printing package that lists the printers it is given, the first as the system's default, knows
// no resolution and prints nothing: what the editor's status bar reads of the printer list, without
// a print system. Without names it is a print system that does not answer.

#include "Pixspool.h"

#include <QStringList>

class ListedPrinters : public pixspool::Pixspool
{
public:
    explicit ListedPrinters(const std::optional<QStringList> &names);

    std::vector<std::string> printers() override { return _names; }
    std::optional<PrinterList> printerList() override;
    std::optional<std::string> defaultPrinter() override;
    std::optional<pixspool::DevMode> loadPreferences(const std::string &, const std::string &, bool) override
    {
        return std::nullopt;
    }
    void preferences(const std::string &, const std::string &, std::function<void()> closed) override { closed(); }
    std::optional<pixspool::PrintResolution> printResolution(const std::string &, const std::string &) override
    {
        return std::nullopt;
    }
    pixspool::PaperTable paperTable(const std::string &) override { return {}; }
    bool printPages(const std::string &, const PageSource &, const std::string &, int, std::optional<int>,
                    std::optional<int>) override
    {
        return false;
    }

private:
    std::vector<std::string> _names;
    bool _answers;
};
