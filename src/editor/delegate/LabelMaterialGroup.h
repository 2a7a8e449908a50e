#pragma once
// The material and symbol libraries as the host hands them to the picker: one group per tab, one
// child per picture cell.

#include "LabelEnums.h"
#include "delegate/CorvanaViewBuilder.h"

#include <QList>
#include <QString>

struct LabelMaterialGroupChild
{
    // Fills the cell.
    CorvanaViewBuilder preview = {};
    // The picture's address.
    QString source = {};
    NodeImageType imageType = NodeImageType::NetworkSvg;
};

struct LabelMaterialGroup
{
    // The group name, shown as the tab's plain text; a created material keeps it as its group name.
    QString title = {};
    // May be empty: the children builder fills the tab when it is first shown.
    QList<LabelMaterialGroupChild> children = {};
};
