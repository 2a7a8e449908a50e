#pragma once
// The label's settings as the document stores them under "schema".

#include "JsonText.h"
#include "LabelEnums.h"
#include "image/LvImage.h"

#include <QRgb>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

struct TemplateSchema
{
    // Canvas units (millimetres x scale).
    QSizeF size;
    double scale = 3.0;
    bool circular = false;
    int quarterTurns = 0;
    // The picture behind the nodes; none when null.
    std::shared_ptr<LvImage> backgroundImage;
    QRgb backgroundColor = 0xFFFFFFFF;
    std::optional<TargetPlatform> device;
    // Null in the document when none.
    std::optional<QString> version = QStringLiteral("003");

    // The keys "size", "scale", "circular", "quarter_turns", "background_image",
    // "background_color", "version", "device" in that order; the device is "windows" when unset.
    Json toJson() const;
    // Throws LabelJsonError on a missing "size", a wrongly typed value or a background image
    // without its "scale".
    static TemplateSchema fromJson(const Json &map);
};
