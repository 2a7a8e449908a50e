#pragma once
// An insertion-ordered set of node keys (the selection and the hover marks): iteration follows the
// order in which keys were added, membership tests are constant time.

#include <QList>
#include <QSet>
#include <QString>

class KeySet
{
public:
    KeySet() = default;
    KeySet(std::initializer_list<QString> keys);
    explicit KeySet(const QList<QString> &keys);

    bool contains(const QString &key) const { return _members.contains(key); }
    qsizetype size() const { return _order.size(); }
    bool isEmpty() const { return _order.isEmpty(); }
    const QList<QString> &keys() const { return _order; }

    // False when the key was already there.
    bool insert(const QString &key);
    // False when the key was not there.
    bool remove(const QString &key);
    void clear();

    auto begin() const { return _order.cbegin(); }
    auto end() const { return _order.cend(); }

private:
    QList<QString> _order;
    QSet<QString> _members;
};
