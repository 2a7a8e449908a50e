/*
 * Keeps a list for the order and a hash set for membership in step. A key inserted twice keeps its
 * first place; removing one searches the list, so it takes linear time.
 */
#include "KeySet.h"

KeySet::KeySet(std::initializer_list<QString> keys)
{
    for (const QString &key : keys)
        insert(key);
}

KeySet::KeySet(const QList<QString> &keys)
{
    for (const QString &key : keys)
        insert(key);
}

bool KeySet::insert(const QString &key)
{
    if (_members.contains(key))
        return false;
    _members.insert(key);
    _order.append(key);
    return true;
}

bool KeySet::remove(const QString &key)
{
    if (!_members.remove(key))
        return false;
    _order.removeOne(key);
    return true;
}

void KeySet::clear()
{
    _order.clear();
    _members.clear();
}
