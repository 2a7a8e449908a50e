#pragma once
// The process-wide table of 180 resize cursors, one for every whole degree of direction, so that
// the handles of a rotated node show arrows along the node's own axes. The table is filled one
// cursor after the other on the user-interface thread, started by every canvas controller while
// it is incomplete; until an entry is ready its handle keeps the canvas's own cursor.

#include <QCursor>
#include <QPixmap>

#include <optional>

namespace ResizeMouseCursor {

constexpr int directions = 180;
constexpr int logicalSize = 28;

// Starts filling the table when it is absent or has empty entries; returns at once.
void initLoadResizesCursor();

// Whether every entry has been created.
bool isLoaded();

// The entry for `index` (0 to 179), or nothing while it is not loaded yet.
std::optional<QCursor> cursorAt(int index);

// (base + angle) modulo 180, non-negative, with the fraction dropped.
int indexFor(int base, double angleDegrees);

// The double-headed arrow for direction `degrees` (0 horizontal, 90 vertical, 45 from top left to
// bottom right) drawn at 28 logical pixels for `devicePixelRatio`, with its hot spot.
QCursor makeCursor(int degrees, double devicePixelRatio);
QPixmap arrowPixmap(int degrees, double devicePixelRatio);

} // namespace ResizeMouseCursor
