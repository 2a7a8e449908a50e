/*
 * Builds serial-number elements: createNode gets a name from the controller and returns a node
 * with fixed starting values, ignoring the node info.
 */
#include "CvSerialdapter.h"

#include "LabelLocalizationsDelegate.h"
#include "state/CorvanaController.h"
#include "views/nodes/CvSerialNode.h"
#include "panels/PlaceholderPanel.h"

CvSerialdapter::CvSerialdapter(CustomNodeBuilder builder, QObject *parent)
    : CvBaseAdapter(NodeCode::SerialNumber, std::move(builder), parent)
{
}

QFuture<LabelNodePtr> CvSerialdapter::createNode(CorvanaController &controller, const WillNewNodeInfo &,
                                                 QPointF position)
{
    const QString label = controller.getDefNodeLabel(code(), vlTr(QStringLiteral("new_serial")));
    // The serial is text and not a number, which is what lets it keep its leading zeros; the step
    // and the index are passed beside it as numbers.
    return answer(std::make_shared<CvSerialNode>(
        CvSerialNode::Options{.text = {.node = {.canvas = {.label = label, .offset = position}}, .fontSize = 10.0},
                              .interval = 1,
                              .serialIndex = 0,
                              .serial = QStringLiteral("0000")}));
}

QWidget *CvSerialdapter::createPanel(QWidget *parent)
{
    return new PlaceholderPanel(QStringLiteral("SerialNumberView"), parent);
}
