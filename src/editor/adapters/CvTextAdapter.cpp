/*
 * Builds text elements that start with a translated prompt as their content. The node info is
 * ignored.
 */
#include "CvTextAdapter.h"

#include "LabelLocalizationsDelegate.h"
#include "panels/TextView.h"
#include "state/CorvanaController.h"
#include "views/nodes/CvTextNode.h"

CvTextAdapter::CvTextAdapter(CustomNodeBuilder builder, QObject *parent)
    : CvBaseAdapter(NodeCode::Text, std::move(builder), parent)
{
}

QFuture<LabelNodePtr> CvTextAdapter::createNode(CorvanaController &controller, const WillNewNodeInfo &,
                                                QPointF position)
{
    const QString label = controller.getDefNodeLabel(code(), vlTr(QStringLiteral("new_text")));
    // The prompt is translated once, here, and stored as the node's ordinary text, so this adapter
    // does not change it if the language changes later.
    return answer(std::make_shared<CvTextNode>(
        CvTextNode::Options{.node = {.canvas = {.label = label, .offset = position}},
                            .text = vlTr(QStringLiteral("text_double_input")),
                            .fontSize = 10.0}));
}

QWidget *CvTextAdapter::createPanel(QWidget *parent)
{
    return new TextView(parent);
}
