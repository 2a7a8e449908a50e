/*
 * Keeps keys in a list and texts in a hash; a key joins the list only before its first insert.
 */
#include "StringTable.h"

void StringTable::set(const QString &key, const QString &text)
{
    if (!_texts.contains(key))
        _order.append(key);
    _texts.insert(key, text);
}

std::optional<QString> StringTable::value(const QString &key) const
{
    const auto it = _texts.constFind(key);
    if (it == _texts.constEnd())
        return std::nullopt;
    return *it;
}
