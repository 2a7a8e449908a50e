/*
 * Keeps one list in memory for the whole process, built on first use.
 */
#include "EmojiRecents.h"

namespace {

QStringList &recents()
{
    static QStringList list;
    return list;
}

} // namespace

const QStringList &EmojiRecents::list()
{
    // A live reference: later calls of add and clear show through it.
    return recents();
}

void EmojiRecents::add(const QString &emoji)
{
    if (emoji.isEmpty())
        return;
    QStringList &list = recents();
    list.removeAll(emoji);
    list.prepend(emoji);
    while (list.size() > maxCount)
        list.removeLast();
}

void EmojiRecents::clear()
{
    recents().clear();
}
