/*
 * Fills the shape panel with two rows of controls and keeps them in step with the node that
 * infoNode() returns. Each control writes back through a callback that is handed a node to change,
 * and the two dropdowns do so through applyChoice. The radius is converted between canvas units
 * and the user's unit in both directions, while the thickness passes through unconverted.
 * refreshChildren works on the pointers that buildChildren stores, so the panel has to be built
 * before it is refreshed.
 */
#include "ShapeView.h"

#include "EditDropdownButton.h"
#include "EditLineType.h"
#include "PathThickness.h"
#include "utils/CvUtils.h"

#include "LabelLocalizationsDelegate.h"

#include <algorithm>

namespace {

bool hasCorners(LvShapeNodeType type)
{
    return type == LvShapeNodeType::Rectangle || type == LvShapeNodeType::Square;
}

// Supplies both the dropdown's choices and the value set on refresh, so the two always have the
// same wording.
QString fillText(bool fill)
{
    return vlTr(fill ? QStringLiteral("fill_fill") : QStringLiteral("fill_none"));
}

} // namespace

ShapeView::ShapeView(QWidget *parent)
    : EditBaseView(parent)
{
    setObjectName(QStringLiteral("ShapeView"));
}

std::optional<QString> ShapeView::title() const
{
    return nodeTitle([](const CvShapeNode &shape) { return CvShapeAdapter::getDefLabel(shape.type()); });
}

void ShapeView::buildChildren(QVBoxLayout &rows)
{
    // The radius is a length: shown and typed in the unit the user reads lengths in, like the line's
    // length. A shape whose own radius shows as the typed value keeps it exactly.
    _radius = numberBox<double>(
        vlTr(QStringLiteral("shape_radian")),
        [this](const CvShapeNode &shape) { return CvUtils::toUnit(shape.rounded(), controller()); },
        [this](CvShapeNode &shape, double shown) {
            // The limit is applied after the conversion, in canvas units: a typed length that
            // converts to 60 is stored as 50, whatever unit the user reads.
            const double radius =
                CvUtils::fromUnit(shown, controller(), {shape.rounded()}, CvUtils::lengthDecimals(controller()));
            shape.setRounded(std::clamp(radius, 0.0, maxRadius));
        },
        {.min = 0.0, .smallChange = 0.1, .largeChange = 1});
    _radius->setObjectName(QStringLiteral("radius"));
    // The order of the choices carries the meaning: index 0 is no fill and index 1 is fill, which
    // is what the callback tests.
    _fill = new EditDropdownButton(vlTr(QStringLiteral("shape_fill")), fillText(false),
                                   {fillText(false), fillText(true)}, [this](int index) {
                                       applyChoice([index](CvShapeNode &shape) { shape.setFill(index == 1); });
                                   });
    _fill->setObjectName(QStringLiteral("fill"));
    rows.addLayout(EditPanelFrame::pairRow(_radius, _fill));
    rows.addSpacing(18);

    // The index counts in EditLineType::lineTypes(), and refreshChildren goes the other way with
    // indexOf, so both must use that same list.
    _lineType = new EditLineType(0, [this](int index) {
        const LvLineType type = EditLineType::lineTypes().at(index);
        applyChoice([type](CvShapeNode &shape) { shape.setLineType(type); });
    });
    _lineType->setObjectName(QStringLiteral("lineType"));
    _thickness = numberBox<double>(
        vlTr(QStringLiteral("shape_thickness")), [](const CvShapeNode &shape) { return shape.thickness(); },
        [](CvShapeNode &shape, double thickness) { shape.setThickness(thickness); }, pathThicknessOptions());
    _thickness->setObjectName(QStringLiteral("thickness"));
    rows.addLayout(EditPanelFrame::pairRow(_lineType, _thickness));
}

void ShapeView::refreshChildren()
{
    const std::shared_ptr<CvShapeNode> shape = infoNode();
    if (!shape)
        return;
    _radius->setVisible(hasCorners(shape->type()));
    // The user's unit may differ from the last refresh, so its name, decimals and upper bound are
    // set again along with the value. The bound is maxRadius expressed in that unit.
    _radius->setUnit(CvUtils::unitName(controller()), CvUtils::lengthDecimals(controller()));
    _radius->setBounds(0.0, CvUtils::toUnit(maxRadius, controller()));
    _radius->setValue(CvUtils::toUnit(shape->rounded(), controller()));
    _fill->setValue(fillText(shape->fill()));
    _lineType->setIndex(EditLineType::indexOf(shape->lineType()));
    _thickness->setValue(shape->thickness());
}
