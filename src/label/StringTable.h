#pragma once
// A map from text key to text that keeps the order in which keys were first set.

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class StringTable
{
public:
    // A key set again keeps its place and takes the new text.
    void set(const QString &key, const QString &text);
    std::optional<QString> value(const QString &key) const;
    const QList<QString> &keys() const { return _order; }
    qsizetype size() const { return _order.size(); }
    bool isEmpty() const { return _order.isEmpty(); }

    bool operator==(const StringTable &other) const { return _order == other._order && _texts == other._texts; }

private:
    QList<QString> _order;
    QHash<QString, QString> _texts;
};
