#include "ListedPrinters.h"

ListedPrinters::ListedPrinters(const QStringList &names)
{
    for (const QString &name : names)
        _names.push_back(name.toStdString());
}

std::optional<std::string> ListedPrinters::defaultPrinter()
{
    if (_names.empty())
        return std::nullopt;
    return _names.front();
}
