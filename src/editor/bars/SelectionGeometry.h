#pragma once
// What the main tool bar's five number boxes show and write: the position, size and angle of the
// front-most selected node, set on every selected node. Positions and sizes are in the unit the
// user reads lengths in here (CvUtils::toUnit) and canvas units on the nodes; a value the boxes
// show for the front-most node stands for that node's exact one. Each write notifies the
// controller once and records no undo step.

#include "InfiniteCanvasNode.h"

#include <QSizeF>

#include <optional>

class CorvanaController;

namespace SelectionGeometry {

// The last selected node in drawing order, or null.
CanvasNodePtr referenceNode(const CorvanaController &controller);
// Text, serial numbers and dates: their height follows their text.
bool isTextLike(const InfiniteCanvasNode &node);
// The node the height box shows and measures by: the last selected node in drawing order whose
// height it sets (one that is not text-like), or null. The other boxes set every selected node and
// show the reference node.
CanvasNodePtr heightReferenceNode(const CorvanaController &controller);
// Some node is selected and not every selected node is text-like.
bool heightEditable(const CorvanaController &controller);

// A size limit of a node as shown; none when either side is unbounded, so a node without a maximum
// gives its boxes no maximum.
std::optional<QSizeF> shownLimit(QSizeF limit, const CorvanaController &controller);
// The farthest the position boxes go either way, as shown: as far as a node may be placed
// (InfiniteCanvasNode::setOffset).
double shownPositionLimit(const CorvanaController &controller);

// Every selected node to that x (or y), its other coordinate kept. Locked and unmovable nodes move
// too: the boxes place nodes by number, which is not the canvas's drag.
void placeX(CorvanaController &controller, double shown);
void placeY(CorvanaController &controller, double shown);
// Nothing when the reference node (for the height, the height's) already has that width (or
// height); otherwise every selected
// node takes it under its own limits and resize permission, keeping its ratio where it keeps one.
// Text-like nodes keep their height.
void resizeWidth(CorvanaController &controller, double shown);
void resizeHeight(CorvanaController &controller, double shown);
void turnTo(CorvanaController &controller, double degrees);

} // namespace SelectionGeometry
