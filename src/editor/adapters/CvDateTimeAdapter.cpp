/*
 * Builds date-and-time elements: createNode gets a name from the controller, fills in the node's
 * options and returns the finished node through answer as a future. The node info is ignored, as
 * nothing armed beforehand changes the result.
 */
#include "CvDateTimeAdapter.h"

#include "LabelLocalizationsDelegate.h"
#include "state/CorvanaController.h"
#include "views/nodes/CvDateTimeNode.h"
#include "panels/PlaceholderPanel.h"

CvDateTimeAdapter::CvDateTimeAdapter(CustomNodeBuilder builder, QObject *parent)
    : CvBaseAdapter(NodeCode::Datetime, std::move(builder), parent)
{
}

QFuture<LabelNodePtr> CvDateTimeAdapter::createNode(CorvanaController &controller, const WillNewNodeInfo &,
                                                    QPointF position)
{
    const QString label = controller.getDefNodeLabel(code(), vlTr(QStringLiteral("new_time")));
    // Unlike the image and shape adapters, this passes no canvas size, so the size is left to the
    // defaults of the node's options.
    return answer(std::make_shared<CvDateTimeNode>(
        CvDateTimeNode::Options{.text = {.node = {.canvas = {.label = label, .offset = position}}, .fontSize = 10.0},
                                .dateFormat = QStringLiteral("yyyy-MM-dd"),
                                .timeFormat = QStringLiteral("HH:mm:ss"),
                                .dateType = DateType::Regular}));
}

QWidget *CvDateTimeAdapter::createPanel(QWidget *parent)
{
    return new PlaceholderPanel(QStringLiteral("DateTimeView"), parent);
}
