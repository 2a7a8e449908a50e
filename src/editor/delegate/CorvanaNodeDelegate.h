#pragma once
// What the editor asks of its host for creating elements, editing pictures and the material and
// symbol libraries. Every answer comes later, as a future the editor takes through `whenAnswered`.

#include "delegate/LabelMaterialGroup.h"
#include "delegate/WillNewNodeInfo.h"
#include "node/LabelCanvasNode.h"

#include <QFuture>
#include <QList>
#include <QPointF>

#include <memory>
#include <optional>

class CorvanaController;
class CvBaseAdapter;
class CvImageNode;

class CorvanaNodeDelegate
{
public:
    virtual ~CorvanaNodeDelegate() = default;

    // An element to insert in place of the adapter's own, or none (this answer, unless the host
    // overrides it). `offset` is the press in canvas units, `info` the pending creation.
    virtual QFuture<LabelNodePtr> builderCustomNode(CvBaseAdapter &adapter, CorvanaController &controller,
                                                    QPointF offset, const WillNewNodeInfo &info);
    // A creation request for kind `code`, or none to let the editor build its own.
    virtual QFuture<std::optional<WillNewNodeInfo>> onPressedNewNodeBar(NodeCode code,
                                                                        CorvanaController &controller) = 0;
    virtual QFuture<QList<LabelMaterialGroup>> builderMaterialGroup(CorvanaController &controller) = 0;
    virtual QFuture<QList<LabelMaterialGroup>> builderSymbolGroup(CorvanaController &controller) = 0;
    // The cells of the tab at `index`.
    virtual QFuture<QList<LabelMaterialGroupChild>> builderMaterialChildren(CorvanaController &controller,
                                                                            const LabelMaterialGroup &group,
                                                                            int index) = 0;
    virtual QFuture<QList<LabelMaterialGroupChild>> builderSymbolChildren(CorvanaController &controller,
                                                                          const LabelMaterialGroup &group,
                                                                          int index) = 0;
    // A cropped result becomes the element's clipped content, fits its size and takes one undo
    // entry; the host does all of it.
    virtual QFuture<void> imageCrop(CorvanaController &controller, const std::shared_ptr<CvImageNode> &node) = 0;
    // A picked file becomes the element's content, fits its size and takes one undo entry.
    virtual QFuture<void> imageReplaceDataSource(CorvanaController &controller,
                                                 const std::shared_ptr<CvImageNode> &node) = 0;
};
