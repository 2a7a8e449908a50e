#include "ElementKeys.h"

#include "NodeKey.h"

bool ElementKeys::take(const QString &key)
{
    if (m_held.contains(key))
        return false;
    m_held.insert(key);
    return true;
}

Json ElementKeys::renamed(const Json &record)
{
    QString key = NodeKey::next();
    // A clock key can only meet an id a document made up that looks like one.
    while (!take(key))
        key = NodeKey::next();
    Json copy = record;
    copy["id"] = jsontext::fromQString(key);
    return copy;
}
