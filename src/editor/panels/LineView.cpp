/*
 * Edits the angle, length, type and thickness of the selected lines. buildChildren makes each
 * field with a reader and a writer for one line, and refreshChildren fills the fields from the
 * line infoNode returns. Lengths are held in canvas units and converted only at the box: lengthOf
 * and lengthBounds convert outwards, setLength converts back. widthBounds supplies the limits both
 * for the box and for the write, so the two cannot drift apart.
 */
#include "LineView.h"

#include "EditLineType.h"
#include "PathThickness.h"
#include "utils/CvUtils.h"

#include "LabelLocalizationsDelegate.h"

#include <algorithm>
#include <cmath>

LineView::LineView(QWidget *parent)
    : EditBaseView(parent)
{
    setObjectName(QStringLiteral("LineView"));
}

std::optional<QString> LineView::title() const
{
    return nodeTitle([](const CvLineNode &) { return CvLineNode::defLabel(); });
}

namespace {

// The widths `line` may take, in canvas units: those of a resize on the canvas, and its own cap.
std::pair<double, double> widthBounds(const CvLineNode &line)
{
    double max = line.maxBundleSize().width();
    // The tighter limit wins: with a bundle maximum of 300 and a line cap of 200, max is 200;
    // without a cap it stays 300.
    if (line.maxSize())
        max = std::min(max, line.maxSize()->width());
    return {line.minBundleSize().width(), max};
}

} // namespace

std::pair<double, std::optional<double>> LineView::lengthBounds(const CvLineNode &line,
                                                                const CorvanaController &controller)
{
    const auto [min, max] = widthBounds(line);
    // An infinite maximum means nothing caps the line, so it becomes an empty optional instead of
    // a converted number.
    return {CvUtils::toUnit(min, controller),
            std::isfinite(max) ? std::optional<double>(CvUtils::toUnit(max, controller)) : std::nullopt};
}

double LineView::lengthOf(const CvLineNode &line) const
{
    return CvUtils::toUnit(line.realSize().width(), controller());
}

void LineView::setLength(CvLineNode &line, double shown) const
{
    // Each line keeps to its own limits, whichever line the box's bounds came from; they are
    // applied in canvas units, where a length rounded to two decimals could fall short of them.
    const auto [min, max] = widthBounds(line);
    // Converts first, then clamps: with bounds of 20 and 200, an entry worth 250 canvas units is
    // written as 200. std::clamp requires min not to exceed max, so a line's cap must not lie
    // below its minimum width.
    const double width = std::clamp(CvUtils::fromUnit(shown, controller()), min, max);
    // A line's length is the width of its box; the height is passed on unchanged.
    line.update({.size = QSizeF(width, line.realSize().height())});
}

void LineView::buildChildren(QVBoxLayout &rows)
{
    _angle = numberBox<double>(
        vlTr(QStringLiteral("shape_angle")), [](const CvLineNode &line) { return line.angle(); },
        [](CvLineNode &line, double angle) { line.update({.angle = angle}); },
        {.unit = QStringLiteral("°"), .min = 0.0, .max = 360.0, .smallChange = 0.1, .largeChange = 1});
    _angle->setObjectName(QStringLiteral("angle"));
    // No unit or bounds are given here, because they depend on the controller's unit and on the
    // line shown; refreshChildren sets them.
    _length = numberBox<double>(
        vlTr(QStringLiteral("shape_length")), [this](const CvLineNode &line) { return lengthOf(line); },
        [this](CvLineNode &line, double shown) { setLength(line, shown); }, {.smallChange = 0.1, .largeChange = 1});
    _length->setObjectName(QStringLiteral("length"));
    rows.addLayout(EditPanelFrame::pairRow(_angle, _length));
    rows.addSpacing(18);

    _lineType = new EditLineType(0, [this](int index) {
        // The index is a position in lineTypes(), so the choices must keep that list's order;
        // refreshChildren maps back with indexOf.
        const LvLineType type = EditLineType::lineTypes().at(index);
        applyChoice([type](CvLineNode &line) { line.setType(type); });
    });
    _lineType->setObjectName(QStringLiteral("lineType"));
    _thickness = numberBox<double>(
        vlTr(QStringLiteral("shape_thickness")), [](const CvLineNode &line) { return line.thickness(); },
        [](CvLineNode &line, double thickness) {
            line.setThickness(thickness);
            // The line's box grows across to hold the stroke.
            line.update({.size = line.realSize()});
        },
        pathThicknessOptions());
    _thickness->setObjectName(QStringLiteral("thickness"));
    rows.addLayout(EditPanelFrame::pairRow(_lineType, _thickness));
}

void LineView::refreshChildren()
{
    const std::shared_ptr<CvLineNode> line = infoNode();
    // Without a line to show, the fields keep their last contents.
    if (!line)
        return;
    _angle->setValue(line->angle());
    // The unit is renewed on each refresh along with the bounds and value below, which are already
    // converted to it.
    _length->setUnit(CvUtils::unitName(controller()), CvUtils::lengthDecimals(controller()));
    const auto [min, max] = lengthBounds(*line, controller());
    _length->setBounds(min, max);
    _length->setValue(lengthOf(*line));
    _lineType->setIndex(EditLineType::indexOf(line->type()));
    _thickness->setValue(line->thickness());
}
