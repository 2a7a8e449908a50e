/*
 * Builds shape elements from the type armed in the node info. That type supplies both the outline
 * and the default name, and the controller supplies the label size from which the box is worked
 * out. Without a type the answer is empty.
 */
#include "CvShapeAdapter.h"

#include "state/CorvanaController.h"
#include "views/nodes/CvShapeNode.h"
#include "panels/ShapeView.h"

#include <algorithm>
#include <cmath>

CvShapeAdapter::CvShapeAdapter(CustomNodeBuilder builder, QObject *parent)
    : CvBaseAdapter(NodeCode::Path, std::move(builder), parent)
{
}

QString CvShapeAdapter::getDefLabel(LvShapeNodeType type)
{
    return CvShapeNode::defLabel(type);
}

QFuture<LabelNodePtr> CvShapeAdapter::createNode(CorvanaController &controller, const WillNewNodeInfo &info,
                                                 QPointF position)
{
    // The insert bar arms a shape only together with its type.
    if (!info.shapeType)
        return answer({});
    const QSizeF label = controller.labelSize();
    // The smaller side keeps the square inside both dimensions: a 50 by 30.25 label gives 15.125,
    // truncated to 15. A smaller side below 2 gives 0.
    const double side = std::trunc(std::min(label.width(), label.height()) / 2);
    ShapeNode::Options options{
        .node = {.canvas = {.size = QSizeF(side, side),
                            .label = controller.getDefNodeLabel(code(), getDefLabel(*info.shapeType)),
                            .offset = position}},
        .type = *info.shapeType};
    return answer(std::make_shared<CvShapeNode>(options));
}

QWidget *CvShapeAdapter::createPanel(QWidget *parent)
{
    return new ShapeView(parent);
}
