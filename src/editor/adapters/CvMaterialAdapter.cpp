/*
 * Serves two element kinds from one class, with code() deciding on each call. It selects the
 * delegate's material or symbol loaders and the default name of a new element. The group, child
 * and indexes armed in the node info end up in the node createNode builds, so the node records its
 * place in the library.
 */
#include "CvMaterialAdapter.h"

#include "LabelLocalizationsDelegate.h"
#include "delegate/CorvanaNodeDelegate.h"
#include "state/CorvanaController.h"
#include "views/nodes/CvMaterialNode.h"
#include "panels/MaterialView.h"

// The delegate is kept by reference and asked again on every load, so it must outlive the adapter.
CvMaterialAdapter::CvMaterialAdapter(NodeCode code, CorvanaNodeDelegate &delegate, QObject *parent)
    : CvBaseAdapter(code, builderOf(delegate), parent), _delegate(delegate)
{
}

QFuture<QList<LabelMaterialGroup>> CvMaterialAdapter::groups(CorvanaController &controller) const
{
    // Any code other than Material takes the symbol branch.
    return code() == NodeCode::Material ? _delegate.builderMaterialGroup(controller)
                                        : _delegate.builderSymbolGroup(controller);
}

QFuture<QList<LabelMaterialGroupChild>> CvMaterialAdapter::children(CorvanaController &controller,
                                                                    const LabelMaterialGroup &group, int index) const
{
    return code() == NodeCode::Material ? _delegate.builderMaterialChildren(controller, group, index)
                                        : _delegate.builderSymbolChildren(controller, group, index);
}

QFuture<LabelNodePtr> CvMaterialAdapter::createNode(CorvanaController &controller, const WillNewNodeInfo &info,
                                                    QPointF position)
{
    if (!info.material)
        return answer({});
    const WillNewMaterial &material = *info.material;
    // Stored only after the check above, so a request without a picture leaves the earlier choice
    // in place.
    _lastMaterial = material;
    const QString base = vlTr(code() == NodeCode::Material ? QStringLiteral("new_material") : QStringLiteral("new_symbol"));
    ImageNode::Options options{
        .node = {.canvas = {.size = QSizeF(90, 90), .label = controller.getDefNodeLabel(code(), base), .offset = position}},
        .type = NodeImageType::NetworkSvg,
        .content = material.child.source};
    return answer(std::make_shared<CvMaterialNode>(
        options, LvMaterialNode::Place{.groupName = material.group.title, .groupIndex = material.groupIndex,
                                       .index = material.childIndex},
        code()));
}

QWidget *CvMaterialAdapter::createPanel(QWidget *parent)
{
    return new MaterialView(parent);
}
