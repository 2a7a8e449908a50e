#pragma once
// The label's settings as the editor reads and writes them: the engine's schema plus the roll's
// column layout, the label specification it was made from and its title.

#include "TemplateSchema.h"

#include <QString>

#include <cstdint>
#include <optional>

struct LabelTemplateSchema : TemplateSchema
{
    // Labels across the roll ("column_count").
    std::optional<int> columnCount;
    // Gap between the columns in millimetres ("column_spacing").
    std::optional<double> columnSpacing;
    // The label specification the label was made from ("template_shape_id").
    std::optional<QString> templateShapeId;
    std::optional<QString> title;

    // The engine's keys, then "column_count", "column_spacing", "template_shape_id" and "title",
    // each null when the label has none.
    Json toJson() const;
    // Throws LabelJsonError on a missing "size", a wrongly typed value, or a size or scale that is
    // not above zero (every millimetre figure of the editor divides by the scale).
    static LabelTemplateSchema fromJson(const Json &map);
};
