#pragma once
// A pending element creation: what the insert bar armed, created at the next press on the canvas.

#include "LabelEnums.h"
#include "delegate/LabelMaterialGroup.h"

#include <QSizeF>
#include <QString>

#include <optional>

struct WillNewImage
{
    NodeImageType imageType = NodeImageType::Binary;
    // The image bytes in Base64.
    QString content = {};
    // The path the image came from.
    QString source = {};
    // Canvas units: the size the element gets.
    QSizeF size = {};
};

// The picture chosen in the material or symbol picker.
struct WillNewMaterial
{
    LabelMaterialGroup group = {};
    // The group's tab.
    int groupIndex = 0;
    LabelMaterialGroupChild child = {};
    // The picture's cell.
    int childIndex = 0;
};

struct WillNewNodeInfo
{
    NodeCode code = NodeCode::Unknown;
    // Material and symbol kinds.
    std::optional<WillNewMaterial> material = {};
    // Image kind.
    std::optional<WillNewImage> image = {};
    // Path kind.
    std::optional<LvShapeNodeType> shapeType = {};
};
