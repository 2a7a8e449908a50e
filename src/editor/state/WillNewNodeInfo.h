#pragma once
// A node waiting to be placed: the insert bar arms it, the next press on the canvas creates it.

#include "LabelEnums.h"

#include <optional>

struct WillNewNodeInfo
{
    NodeCode code = NodeCode::Unknown;
    // For a shape (the path kind): which shape.
    std::optional<LvShapeNodeType> shapeType = {};
};
