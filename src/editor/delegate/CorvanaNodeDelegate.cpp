/*
 * The default answer is a future already finished with a null node.
 */
#include "delegate/CorvanaNodeDelegate.h"

QFuture<LabelNodePtr> CorvanaNodeDelegate::builderCustomNode(CvBaseAdapter &, CorvanaController &, QPointF,
                                                             const WillNewNodeInfo &)
{
    return QtFuture::makeReadyFuture(LabelNodePtr());
}
