#pragma once
// What the main tool bar's five number boxes show and write: the position, size and angle of the
// front-most selected node, set on every selected node. Positions and sizes are millimetres here and
// canvas units on the nodes. Each write notifies the controller once and records no undo step.

#include "InfiniteCanvasNode.h"

#include <QSizeF>

#include <optional>

class CorvanaController;

namespace SelectionGeometry {

// The last selected node in drawing order, or null.
CanvasNodePtr referenceNode(const CorvanaController &controller);
// Text, serial numbers and dates: their height follows their text.
bool isTextLike(const InfiniteCanvasNode &node);
// Some node is selected and not every selected node is text-like.
bool heightEditable(const CorvanaController &controller);

// A size limit of a node in millimetres; none when either side is unbounded, so a node without a
// maximum gives its boxes no maximum.
std::optional<QSizeF> limitMM(QSizeF limit, const CorvanaController &controller);

// Every selected node to that x (or y), its other coordinate kept. Locked and unmovable nodes move
// too: the boxes place nodes by number, which is not the canvas's drag.
void placeX(CorvanaController &controller, double mm);
void placeY(CorvanaController &controller, double mm);
// Nothing when the reference node already has that width (or height); otherwise every selected
// node takes it under its own limits and resize permission, keeping its ratio where it keeps one.
// Text-like nodes keep their height.
void resizeWidth(CorvanaController &controller, double mm);
void resizeHeight(CorvanaController &controller, double mm);
void turnTo(CorvanaController &controller, double degrees);

} // namespace SelectionGeometry
