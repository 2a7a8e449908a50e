#pragma once
// The emoji the user chose last, newest first, shared by every emoji pop-up of the run.

#include <QStringList>

class EmojiRecents
{
public:
    static constexpr int maxCount = 36;

    static const QStringList &list();
    // Puts `emoji` first; an emoji already listed moves there instead of appearing twice, and the
    // oldest falls off beyond maxCount.
    static void add(const QString &emoji);
    static void clear();
};
