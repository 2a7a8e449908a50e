/*
 * Takes new elements and panel edits of one kind to the controller. addNode() works in up to two
 * asynchronous steps, the host's builder first and createNode() only if that yields nothing; the
 * resulting element is placed and selected before the caller's future is completed. The list in
 * _nodes links the two sides: addNode() fills it from the selection, and updateSelectNode() sends
 * its elements to the canvas.
 */
#include "CvBaseAdapter.h"

#include "delegate/CorvanaNodeDelegate.h"
#include "state/CorvanaController.h"

#include "WhenAnswered.h"

#include <QPointer>
#include <QPromise>

CvBaseAdapter::CvBaseAdapter(NodeCode code, CustomNodeBuilder builder, QObject *parent)
    : QObject(parent), _code(code), _builder(std::move(builder))
{
}

// The returned builder holds the delegate by reference, so the delegate must outlive every adapter
// that keeps it.
CvBaseAdapter::CustomNodeBuilder CvBaseAdapter::builderOf(CorvanaNodeDelegate &delegate)
{
    return [&delegate](CvBaseAdapter &adapter, CorvanaController &controller, QPointF position,
                       const WillNewNodeInfo &info) {
        return delegate.builderCustomNode(adapter, controller, position, info);
    };
}

QFuture<LabelNodePtr> CvBaseAdapter::answer(LabelNodePtr node)
{
    return QtFuture::makeReadyFuture(std::move(node));
}

void CvBaseAdapter::updateSelectNode(CorvanaController &controller, CvSelectUpdate update)
{
    if (!_nodes || _nodes->isEmpty())
        return;
    controller.editChildren(QList<CanvasNodePtr>(_nodes->cbegin(), _nodes->cend()), update.addChange,
                            update.addChangeForce);
}

QFuture<LabelNodePtr> CvBaseAdapter::addNode(CorvanaController &controller, const WillNewNodeInfo &info)
{
    // Taken before anything asynchronous starts, so the element lands where the user pressed even
    // if the pointer moves on meanwhile.
    const QPointF position = controller.toLocal(controller.lastPointerPosition());
    // QPromise can only be moved; sharing it lets the callbacks below be copied.
    auto promise = std::make_shared<QPromise<LabelNodePtr>>();
    promise->start();
    QFuture<LabelNodePtr> result = promise->future();
    QPointer<CorvanaController> watched(&controller);

    // Adds what was made. Once the controller is gone nobody is answered: the dropped promise
    // cancels the caller's future.
    auto place = [this, watched, promise](const LabelNodePtr &node) {
        if (!watched)
            return;
        if (node) {
            watched->add(node);
            watched->deselectAll();
            watched->select(node->key());
            QList<LabelNodePtr> current;
            for (const CanvasNodePtr &selected : watched->selection())
                if (LabelNodePtr labelNode = std::dynamic_pointer_cast<LabelCanvasNode>(selected))
                    current.append(std::move(labelNode));
            // Read back from the controller's selection, leaving out anything that is not a label
            // node.
            _nodes = current;
        }
        // A null node is answered too, so the caller's future also finishes when nothing was made.
        promise->addResult(node);
        promise->finish();
    };
    auto own = [this, watched, info, position, place](const LabelNodePtr &custom) {
        if (custom || !watched) {
            place(custom);
            return;
        }
        whenAnswered(createNode(*watched, info, position), *this, place);
    };
    // Without a builder a ready "none" takes its place, and both cases follow the same path
    // through `own`.
    QFuture<LabelNodePtr> custom = _builder ? _builder(*this, controller, position, info) : answer({});
    whenAnswered(custom, *this, own);
    return result;
}
