#pragma once
// A part of the barcode panel: rebuilt on every change of the editor like the panel itself, showing
// the front-most selected code and writing through the panel's write modes.

#include "adapters/CvBarcodeAdapter.h"
#include "components/LabelComponent.h"
#include "views/nodes/CvBarcodeNode.h"

class CodeView;

class CodePart : public LabelComponent<CvBarcodeAdapter, CvBarcodeNode>
{
public:
    CodePart(CodeView &view, QWidget *parent)
        : LabelComponent(parent)
        , _view(view)
    {
    }

protected:
    bool rebuildsOnChange() const override { return true; }
    CodeView &view() const { return _view; }
    // A one-dimensional barcode is shown (and not a 2-D code, nor nothing).
    bool showsBarcode() const
    {
        const std::shared_ptr<CvBarcodeNode> shown = infoNode();
        return shown && shown->code() == NodeCode::Barcode;
    }

private:
    CodeView &_view;
};
