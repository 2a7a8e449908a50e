#pragma once
// The emoji the picker offers, by category in the usual order, with the category's tab icon (a
// monochrome symbol, so that it can take the tab's colour), and the skin tones of the emoji that
// have them.

#include <QList>
#include <QString>
#include <QStringList>

struct EmojiCategory
{
    QString icon;
    QStringList emoji;
};

namespace EmojiCatalog {

// The tab icon of the recently used emoji.
QString recentIcon();
const QList<EmojiCategory> &categories();
// The five toned forms of `emoji`, or none when it has no skin tone.
QStringList skinTones(const QString &emoji);

} // namespace EmojiCatalog
