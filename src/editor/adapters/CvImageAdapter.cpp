/*
 * Turns the picture carried by the node info into an image element, so a picture has to be armed
 * before createNode is called. Without one the answer is empty and no name is requested from the
 * controller.
 */
#include "CvImageAdapter.h"

#include "LabelLocalizationsDelegate.h"
#include "state/CorvanaController.h"
#include "views/nodes/CvImageNode.h"
#include "panels/ImageView.h"

CvImageAdapter::CvImageAdapter(CustomNodeBuilder builder, QObject *parent)
    : CvBaseAdapter(NodeCode::Image, std::move(builder), parent)
{
}

QFuture<LabelNodePtr> CvImageAdapter::createNode(CorvanaController &controller, const WillNewNodeInfo &info,
                                                 QPointF position)
{
    // The insert bar arms an image only with the picture the host picked.
    if (!info.image)
        return answer({});
    const WillNewImage &image = *info.image;
    const QString label = controller.getDefNodeLabel(code(), vlTr(QStringLiteral("new_image")));
    // The picture's size goes in as it was armed, with no fitting here. The label's size travels
    // separately in templateSize and does not limit it.
    ImageNode::Options options{.node = {.canvas = {.size = image.size, .label = label, .offset = position}},
                               .type = NodeImageType::Binary,
                               .content = image.content,
                               .templateSize = controller.labelSize(),
                               .binaryPath = image.source};
    return answer(std::make_shared<CvImageNode>(options));
}

QWidget *CvImageAdapter::createPanel(QWidget *parent)
{
    return new ImageView(parent);
}
