#pragma once
// The changing part of a list page: the list in a vertical scroll area, and the swap of what the
// page shows (the old view goes later, since the click that led here may come from inside it).

#include <QScrollArea>

class QBoxLayout;
class QWidget;

// `content` in a frameless area that scrolls up and down and fits its width.
QScrollArea *verticalScroll(QWidget *content);
// Puts `next` at `index` of `layout`, stretched, in place of `current`, which is hidden and
// deleted later; `current` then names `next`.
void swapPageContent(QBoxLayout *layout, int index, QWidget *&current, QWidget *next);
