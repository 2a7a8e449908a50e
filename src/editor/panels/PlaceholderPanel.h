#pragma once
// The empty panel of a kind whose panel is not built yet: the frame alone, named after the panel
// it stands for.

#include "EditBaseView.h"

class PlaceholderPanel : public EditBaseView<CvBaseAdapter, LabelCanvasNode>
{
public:
    PlaceholderPanel(const QString &name, QWidget *parent)
        : EditBaseView(parent)
    {
        setObjectName(name);
    }

protected:
    void buildChildren(QVBoxLayout &) override {}
    void refreshChildren() override {}
};
