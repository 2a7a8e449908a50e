#pragma once
// The panel of line elements: angle and length in the first row, line type and thickness in the
// second. Shows the front-most selected line and writes into every selected one. A length stays
// within the line's own size limits, and a thicker stroke widens the line's box to hold it.

#include "EditBaseView.h"
#include "adapters/CvLineAdapter.h"
#include "views/nodes/CvLineNode.h"

class EditLineType;

class LineView : public EditBaseView<CvLineAdapter, CvLineNode>
{
public:
    explicit LineView(QWidget *parent = nullptr);

    // The lengths `line` may take, as shown in the unit the user reads lengths in; no upper one
    // when nothing caps it.
    static std::pair<double, std::optional<double>> lengthBounds(const CvLineNode &line,
                                                                 const CorvanaController &controller);

protected:
    std::optional<QString> title() const override;
    void buildChildren(QVBoxLayout &rows) override;
    void refreshChildren() override;

private:
    double lengthOf(const CvLineNode &line) const;
    void setLength(CvLineNode &line, double shown) const;

    EditNumberBox<double> *_angle = nullptr;
    EditNumberBox<double> *_length = nullptr;
    EditLineType *_lineType = nullptr;
    EditNumberBox<double> *_thickness = nullptr;
};
