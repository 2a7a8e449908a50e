#pragma once
// The rounded clickable frame of a list kit cell, filling the cell: white, with a grey border while
// highlighted.

#include <functional>

class BWClick;
class QWidget;

// Puts `content` into the frame and the frame into `cell`.
BWClick *sceneCellFrame(QWidget *cell, QWidget *content, std::function<void()> onTap, bool highlighted);
