#pragma once
// The keys of a label document's elements while it is read. The undo history, the change test and
// the selection tell elements apart by key (a record by its "id"), so an element whose key an
// earlier element already holds is read again from its record under a fresh id: another program
// may have written two elements with one id, and the later would stand for both.

#include "JsonText.h"

#include <QSet>
#include <QString>

class ElementKeys
{
public:
    // True when no earlier element holds `key`; from now on it is held.
    bool take(const QString &key);
    // The record under a fresh id that no element holds, to be read again; held from now on.
    Json renamed(const Json &record);

private:
    QSet<QString> m_held;
};
