#pragma once
// The code row of the barcode panel: the symbology drop-down over the adapter's list and, for a
// one-dimensional barcode, the zoom drop-down beside it (scale keeps the proportions when the code
// is resized, free does not). A symbology is a choice with its undo entry; the zoom mode is written
// without one.

#include "CodePart.h"

class EditDropdownButton;

class CodeZoom : public CodePart
{
public:
    static constexpr int gap = 10;

    CodeZoom(CodeView &view, QWidget *parent);

    EditDropdownButton *symbology() const { return _symbology; }
    EditDropdownButton *zoom() const { return _zoom; }

protected:
    void bBuild() override;

private:
    EditDropdownButton *_symbology;
    EditDropdownButton *_zoom;
};
