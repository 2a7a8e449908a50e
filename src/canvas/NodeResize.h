#pragma once
// The resize drag of a node's handles: the delta of one drag update (with the aspect ratio kept
// for ratio boxes), its correction for the node's size limits, and the offset correction that keeps
// the opposite edge or corner of a rotated node on the same screen spot.

#include "InfiniteCanvasNode.h"
#include "NodeDecoration.h"

#include <QPointF>
#include <QSizeF>

namespace NodeResize {

// The delta of one update. `pointerDelta` is the pointer's movement in the node's own axes (canvas
// units), already limited to the handle's gesture axis. Nothing moves while no button is down.
QPointF dragDeltaOffset(const InfiniteCanvasNode &node, bool mouseDown, QPointF pointerDelta,
                        NodeDecorationPosition position);

// `delta` corrected so that the size it asks for (`requested`) lands on the node's limits. The
// correction only shrinks a component's magnitude, never past zero: a drag never turns around.
QPointF deltaOffsetCheck(QPointF delta, const InfiniteCanvasNode &node, QSizeF requested);

// The offset correction (v - R v) / 2 for a box of angle `degrees` that grows by `v`.
QPointF deltaNodeOffset(QPointF v, double degrees);

// One update of a handle drag: computes the new offset and size, applies them through the node's
// `update` (which keeps its own move, lock and size rules) and notifies the node's listeners.
void applyHandleDrag(InfiniteCanvasNode &node, NodeDecorationPosition position, QPointF pointerDelta,
                     bool mouseDown);

} // namespace NodeResize
