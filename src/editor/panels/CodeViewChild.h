#pragma once
// The content part of the barcode panel: the source bar (content, sequence, time) and below it the
// page of the current source. Pressing another source turns every selected code to it in one undo
// step; a code turned to time without a moment of its own takes the current time.

#include "CodePart.h"

class CodeType;
class QStackedWidget;

class CodeViewChild : public CodePart
{
public:
    enum Page { FixedContent = 0, SerialNumber = 1, Time = 2 };

    CodeViewChild(CodeView &view, QWidget *parent);

    // The page of the front-most selected code's content source (fixed content without one). It
    // follows the code, also when an undo brings its earlier source back.
    Page page() const;
    // Turns every selected code to the source of `page`.
    void onTypeChange(Page page);

protected:
    void bBuild() override;

private:
    CodeType *_type;
    QStackedWidget *_pages;
};
