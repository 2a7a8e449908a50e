#pragma once
// Where a one-dimensional barcode prints its text: below the bars, above them or not at all, as a
// caption over a bar of three buttons. Every press is a choice with its undo entry, the press on
// the button already selected included.

#include "CodePart.h"

#include <QList>

class LabelButton;

class CodeTextPosition : public CodePart
{
public:
    static constexpr int barHeight = 32;

    CodeTextPosition(CodeView &view, QWidget *parent);

    // The buttons in order: bottom, top, none.
    LabelButton *button(int index) const { return _buttons.at(index); }

protected:
    void bBuild() override;

private:
    QList<LabelButton *> _buttons;
};
