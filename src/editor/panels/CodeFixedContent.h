#pragma once
// The fixed content page of the barcode panel: a text box of several lines whose every change is
// written into the selected codes at once and which takes one undo entry when the user leaves it.
// What the symbology cannot encode is not refused here: the code shows its error on the canvas. It
// takes no more than any code holds (maxCodeCharacters), which is all a label file may hold.

#include "CodePart.h"

class EditTextFiled;

class CodeFixedContent : public CodePart
{
public:
    CodeFixedContent(CodeView &view, QWidget *parent);

    EditTextFiled *field() const { return _field; }

protected:
    void bBuild() override;

private:
    EditTextFiled *_field;
};
