#pragma once
// The preview's pictures: application images drawn at twice their size, shown at `side` logical
// pixels so that they stay sharp on a doubled screen.

#include <QPixmap>
#include <QString>

// The picture "assets/images/<name>" at `side` by `side` logical pixels; null when it is missing.
QPixmap previewIcon(const QString &name, int side = 16);
