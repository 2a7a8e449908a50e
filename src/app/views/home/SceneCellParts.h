#pragma once
// The pieces the list kit's cells share: the one-line title, the time line, the list row's cover,
// the cloud mark and the small picture buttons.

#include "SceneCellInputs.h"

#include <QString>

#include <functional>

class FluentOneLineText;
class QLabel;
class QWidget;
class SceneCover;

namespace scenecell {
// 13 pixels, one line, cut with an ellipsis; it never pushes what follows it out of its row.
FluentOneLineText *title(const QString &text, QWidget *parent);
// 12 pixels, grey.
QLabel *time(const QString &text, QWidget *parent);
// The cover of a list row: a 50 by 50 box with 2 pixels of inner space and corners of radius 4.
SceneCover *listCover(const SceneCoverInput &cover, QWidget *parent);
// The cloud picture, 16 by 16.
QLabel *cloudMark(QWidget *parent);
// A 20 by 20 picture centred in a 30 by 30 clickable area with corners of radius 4.
QWidget *iconButton(const QString &picture, std::function<void(QWidget *button)> onTap, QWidget *parent);
} // namespace scenecell
