#pragma once
// The label's settings as the document stores them under "schema".

#include "JsonText.h"
#include "LabelEnums.h"

#include <QRgb>
#include <QSizeF>
#include <QString>

#include <optional>

struct TemplateSchema
{
    // Canvas units (millimetres x scale).
    QSizeF size;
    double scale = 3.0;
    bool circular = false;
    int quarterTurns = 0;
    // The image source record of the picture behind the nodes, as stored.
    std::optional<Json> backgroundImage;
    QRgb backgroundColor = 0xFFFFFFFF;
    std::optional<TargetPlatform> device;
    QString version = QStringLiteral("003");

    // The keys "size", "scale", "circular", "quarter_turns", "background_image",
    // "background_color", "version", "device" in that order; the device is "windows" when unset.
    Json toJson() const;
    // Throws LabelJsonError on a missing "size" or a wrongly typed value.
    static TemplateSchema fromJson(const Json &map);
};
