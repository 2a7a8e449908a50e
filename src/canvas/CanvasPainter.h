#pragma once
// Paints the label as the canvas shows it, in canvas coordinates: the label's background and the
// node layer (every node in depth order, turned and clipped, cut at the label's rectangle). The
// canvas widget, the label images, exports and printing all paint through it.

#include "InfiniteCanvasNode.h"

#include <functional>

class InfiniteCanvasController;
class QPainter;

namespace CanvasPainter {

// Called for each node after its content, in the node's box frame, to draw what the canvas puts
// on a node (border, handles, badge).
using NodeDecorator = std::function<void(QPainter &painter, const InfiniteCanvasNode &node)>;

// The background builder's result, turned by the label's quarter turns and clipped to the
// inscribed oval of a circular label.
void paintBackground(QPainter &painter, const InfiniteCanvasController &controller);

// Every node from back to front, clipped to the label's rectangle.
void paintNodeLayer(QPainter &painter, const InfiniteCanvasController &controller,
                    const NodeDecorator &decorate = {});

// One node's content: its box frame turned by its angle, its content turned by its quarter turns,
// and clipped to its own content box when its clip behaviour asks for it. The clip is computed in
// the content's own coordinates at every paint, so it moves with the node.
void paintNode(QPainter &painter, const InfiniteCanvasNode &node, const NodeDecorator &decorate = {});

} // namespace CanvasPainter
