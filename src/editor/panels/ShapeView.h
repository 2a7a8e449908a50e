#pragma once
// The panel of shape elements: corner radius (rectangles and squares only, a length in the user's
// unit) and fill in the first row, line type and thickness in the second. Shows the front-most
// selected shape and writes into every selected one.

#include "EditBaseView.h"
#include "adapters/CvShapeAdapter.h"
#include "views/nodes/CvShapeNode.h"

class EditDropdownButton;
class EditLineType;

class ShapeView : public EditBaseView<CvShapeAdapter, CvShapeNode>
{
public:
    explicit ShapeView(QWidget *parent = nullptr);

protected:
    std::optional<QString> title() const override;
    void buildChildren(QVBoxLayout &rows) override;
    void refreshChildren() override;

private:
    // The largest corner radius, in canvas units.
    static constexpr double maxRadius = 50.0;

    EditNumberBox<double> *_radius = nullptr;
    EditDropdownButton *_fill = nullptr;
    EditLineType *_lineType = nullptr;
    EditNumberBox<double> *_thickness = nullptr;
};
