/*
 * Remembers whether names were given separately from the names themselves, so an empty list still
 * answers while absent names make the list call return nothing.
 */
#include "ListedPrinters.h"

ListedPrinters::ListedPrinters(const std::optional<QStringList> &names)
    : _answers(names.has_value())
{
    for (const QString &name : names.value_or(QStringList()))
        _names.push_back(name.toStdString());
}

std::optional<pixspool::Pixspool::PrinterList> ListedPrinters::printerList()
{
    if (!_answers)
        return std::nullopt;
    return Pixspool::printerList();
}

std::optional<std::string> ListedPrinters::defaultPrinter()
{
    if (_names.empty())
        return std::nullopt;
    return _names.front();
}
