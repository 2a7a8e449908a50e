/*
 * Builds line elements whose starting length depends on the label's current width, read from the
 * controller at the moment of creation. The node info plays no part.
 */
#include "CvLineAdapter.h"

#include "LabelLocalizationsDelegate.h"
#include "state/CorvanaController.h"
#include "views/nodes/CvLineNode.h"
#include "panels/LineView.h"

#include <cmath>

CvLineAdapter::CvLineAdapter(CustomNodeBuilder builder, QObject *parent)
    : CvBaseAdapter(NodeCode::Line, std::move(builder), parent)
{
}

QFuture<LabelNodePtr> CvLineAdapter::createNode(CorvanaController &controller, const WillNewNodeInfo &,
                                                QPointF position)
{
    const QString base = vlTr(QStringLiteral("new_shape")) + QLatin1Char('-') + vlTr(QStringLiteral("new_shape_line"));
    CvLineNode::Options options;
    options.node = {.canvas = {.label = controller.getDefNodeLabel(code(), base), .offset = position}};
    // Truncated to a whole number: a label 75 wide gives 37, not 37.5. A label narrower than 2
    // gives 0.
    options.width = std::trunc(controller.labelSize().width() / 2);
    return answer(std::make_shared<CvLineNode>(options));
}

QWidget *CvLineAdapter::createPanel(QWidget *parent)
{
    return new LineView(parent);
}
