#pragma once
// A dash pattern for dotted lines and outlines: a dash of `step`, then `pointCount` dots of
// `pointWidth` each preceded by a gap of `span`, then a last gap of `span`.

#include "JsonText.h"
#include "LabelEnums.h"

#include <optional>

struct LvDottedLineStyle
{
    double span = 6.0;
    double step = 9.0;
    int pointCount = 0;
    double pointWidth = 0.0;

    // The length of one whole pattern: step + span x (pointCount + 1) + pointCount x pointWidth.
    double period() const;
    // Whether the dashing rule can be applied: a positive, finite period and no negative value.
    // Other patterns are drawn solid.
    bool isDrawable() const;

    static LvDottedLineStyle fromJson(const Json &map);
    Json toJson() const;

    // The presets, from the line's thickness (raised to 1 when it is below).
    static LvDottedLineStyle dotted(double thickness);
    static LvDottedLineStyle continuousPoint(double thickness);
    static LvDottedLineStyle onePoint(double thickness);
    static LvDottedLineStyle twoPoint(double thickness);

    bool operator==(const LvDottedLineStyle &) const = default;
};

// The pattern chosen for each dotted line type of a shape or line; none means the preset.
struct LvDottedLineStyles
{
    std::optional<LvDottedLineStyle> dottedLine = {};
    std::optional<LvDottedLineStyle> dottedLinePoint = {};
    std::optional<LvDottedLineStyle> dottedLineOnePoint = {};
    std::optional<LvDottedLineStyle> dottedLineTwoPoint = {};

    // The pattern for `type`: the chosen one, else the preset; nothing for a solid line.
    std::optional<LvDottedLineStyle> patternFor(LvLineType type, double thickness) const;

    // Writes the four keys "dotted_line_style", "dotted_line_point_style",
    // "dotted_line_one_point_style", "dotted_line_two_point_style" (null when absent) into `record`.
    void writeInto(Json &record) const;
    static LvDottedLineStyles fromJson(const Json &record);
};
