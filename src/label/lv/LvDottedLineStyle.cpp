/*
 * Computes the length of a dash pattern, decides whether a line can be divided by it, builds
 * presets scaled to a thickness and moves patterns to and from JSON. Four optional patterns are
 * kept per shape, and patternFor picks one by line type. An absent pattern is not filled in when
 * the record is read: the preset is worked out at the moment of asking, so it follows the
 * thickness passed then.
 */
#include "LvDottedLineStyle.h"

#include "LabelJsonUtil.h"

#include <algorithm>
#include <cmath>

namespace {

// writeInto and fromJson address these keys by position, in the order of the members of
// LvDottedLineStyles. Reordering one side alone would swap patterns between line types without any
// error.
constexpr const char *styleKeys[] = {"dotted_line_style", "dotted_line_point_style", "dotted_line_one_point_style",
                                     "dotted_line_two_point_style"};

// Lengths are multiples of the thickness. For onePoint(3), span is 6, step 12 and the dot 3 wide,
// so the period is 12 + 6 x 2 + 3 = 27. A thickness of 0.5 counts as 1.
LvDottedLineStyle preset(double thickness, double span, double step, int points)
{
    const double t = std::max(thickness, 1.0);
    return {.span = span * t, .step = step * t, .pointCount = points, .pointWidth = points > 0 ? t : 0.0};
}

Json styleOrNull(const std::optional<LvDottedLineStyle> &style)
{
    return style ? style->toJson() : Json();
}

std::optional<LvDottedLineStyle> readStyle(const Json &record, const char *key)
{
    const Json *map = LabelJsonUtil::readObject(record, key);
    if (!map)
        return std::nullopt;
    return LvDottedLineStyle::fromJson(*map);
}

} // namespace

double LvDottedLineStyle::period() const
{
    // In doubles: a stored count may be as large as an int goes.
    const double count = pointCount;
    // The defaults, without dots, give 9 + 6 x 1 + 0 = 15: even then one gap separates a dash from
    // the next.
    return step + span * (count + 1) + count * pointWidth;
}

bool LvDottedLineStyle::isDrawable() const
{
    // Signs are tested one by one because a large step could hide a negative span in a positive
    // sum. A NaN passes these comparisons and is caught by the finite test on the period.
    if (span < 0 || step < 0 || pointCount < 0 || pointWidth < 0)
        return false;
    const double p = period();
    return std::isfinite(p) && p > 0;
}

LvDottedLineStyle LvDottedLineStyle::fromJson(const Json &map)
{
    LabelJsonUtil::requireObject(map, "dotted line style");
    // The fallbacks repeat the member defaults of the struct. Stored values are taken as they are,
    // negative ones too; isDrawable sorts those out at drawing time.
    return {.span = LabelJsonUtil::readDouble(map, "dotted_span").value_or(6.0),
            .step = LabelJsonUtil::readDouble(map, "dotted_step").value_or(9.0),
            .pointCount = LabelJsonUtil::readInteger<int>(map, "dotted_point_count").value_or(0),
            .pointWidth = LabelJsonUtil::readDouble(map, "dotted_point_width").value_or(0.0)};
}

Json LvDottedLineStyle::toJson() const
{
    return Json{{"dotted_span", span}, {"dotted_step", step}, {"dotted_point_count", pointCount},
                {"dotted_point_width", pointWidth}};
}

LvDottedLineStyle LvDottedLineStyle::dotted(double thickness)
{
    return preset(thickness, 2, 4, 0);
}

LvDottedLineStyle LvDottedLineStyle::continuousPoint(double thickness)
{
    return preset(thickness, 1, 1, 0);
}

LvDottedLineStyle LvDottedLineStyle::onePoint(double thickness)
{
    return preset(thickness, 2, 4, 1);
}

LvDottedLineStyle LvDottedLineStyle::twoPoint(double thickness)
{
    return preset(thickness, 2, 4, 2);
}

std::optional<LvDottedLineStyle> LvDottedLineStyles::patternFor(LvLineType type, double thickness) const
{
    switch (type) {
    case LvLineType::SolidLine:
        return std::nullopt;
    case LvLineType::DottedLine:
        return dottedLine.value_or(LvDottedLineStyle::dotted(thickness));
    case LvLineType::DottedLinePoint:
        return dottedLinePoint.value_or(LvDottedLineStyle::continuousPoint(thickness));
    case LvLineType::DottedLineOnePoint:
        return dottedLineOnePoint.value_or(LvDottedLineStyle::onePoint(thickness));
    case LvLineType::DottedLineTwoPoint:
        return dottedLineTwoPoint.value_or(LvDottedLineStyle::twoPoint(thickness));
    }
    // Reached by a value outside the listed cases, which is then treated as a solid line.
    return std::nullopt;
}

void LvDottedLineStyles::writeInto(Json &record) const
{
    record[styleKeys[0]] = styleOrNull(dottedLine);
    record[styleKeys[1]] = styleOrNull(dottedLinePoint);
    record[styleKeys[2]] = styleOrNull(dottedLineOnePoint);
    record[styleKeys[3]] = styleOrNull(dottedLineTwoPoint);
}

LvDottedLineStyles LvDottedLineStyles::fromJson(const Json &record)
{
    return {readStyle(record, styleKeys[0]), readStyle(record, styleKeys[1]), readStyle(record, styleKeys[2]),
            readStyle(record, styleKeys[3])};
}
