/*
 * Shows a title taken from the element's own defLabel; both row hooks are overridden empty, so
 * this class adds no fields and has nothing to bring up to date on a refresh.
 */
#pragma once
// The panel of a material or symbol element: its title alone.

#include "EditBaseView.h"
#include "adapters/CvMaterialAdapter.h"
#include "views/nodes/CvMaterialNode.h"

class MaterialView : public EditBaseView<CvMaterialAdapter, CvMaterialNode>
{
public:
    explicit MaterialView(QWidget *parent = nullptr)
        : EditBaseView(parent)
    {
        setObjectName(QStringLiteral("MaterialView"));
    }

protected:
    std::optional<QString> title() const override
    {
        return nodeTitle([](const CvMaterialNode &element) { return element.defLabel(); });
    }
    void buildChildren(QVBoxLayout &) override {}
    void refreshChildren() override {}
};
