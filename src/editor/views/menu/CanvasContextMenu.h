#pragma once
// Shows the rows of the canvas's context menu on the flyout menus of the control kit: dark text
// and the row's icon while enabled, grey text and its disabled icon otherwise.

#include "state/LabelCanvasMousRightItems.h"

#include "fluent/FluentMenuEntry.h"

#include <QPointF>

class CustomFlyoutTargetBuilder;

namespace CanvasContextMenu {

inline constexpr QRgb enabledTextColor = 0xFF333333;
inline constexpr QRgb disabledTextColor = 0xFFBFBFBF;
inline constexpr int textSize = 12;
inline constexpr int iconSize = 16;
inline constexpr int minWidth = 150;

FluentMenuEntries entries(const QList<CanvasMenuRow> &rows);
// Opens the menu at `globalPosition` (screen coordinates) in the anchor's window.
void show(CustomFlyoutTargetBuilder &anchor, QPointF globalPosition, const QList<CanvasMenuRow> &rows);

} // namespace CanvasContextMenu
