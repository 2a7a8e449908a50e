#pragma once
// The crop of the crop editor, done once at finish on the picture as received: every frame is
// turned upright by its orientation tag, cut to the crop rectangle in whole pixels and turned by
// the editor's rotation; one frame is written as PNG, several as an animated GIF.

#include "ImageEditBeans.h"

#include <QRectF>

#include <optional>

struct ImageEditAction
{
    bool needCrop = false;
    int rotateAngle = 0; // degrees, clockwise; a multiple of 90
};

// What the crop view knows at finish: the received bytes, the frame in the upright picture's
// pixels (before the rotation) and the edit.
struct ImageCropState
{
    QByteArray rawImageData;
    QRectF cropRect;
    ImageEditAction action;
};

// Nothing when the bytes are no picture, the rectangle holds no whole pixel or encoding failed.
std::optional<ImageEditInfo> cropImageData(const ImageCropState &state);
