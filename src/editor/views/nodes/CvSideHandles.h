#pragma once
// The handle decoration of the text-like elements: only the left-centre and right-centre handles,
// so a text or a serial number is resized in width only and takes its height from its lines.

#include "NodeDecoration.h"

namespace CvSideHandles {

inline NodeDesktopDragDecoration decoration()
{
    NodeDesktopDragDecoration sides;
    sides.handlePositions = std::set{NodeDecorationPosition::leftCenter, NodeDecorationPosition::rightCenter};
    sides.badgePosition = NodeDecorationPosition::bottomRight;
    return sides;
}

} // namespace CvSideHandles
