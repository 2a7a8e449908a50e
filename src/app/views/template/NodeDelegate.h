#pragma once
// The editor tab's answers to the editor's element requests: the material and symbol libraries of
// the service, the size of a new picture, and cropping or replacing a picture.

#include "FontGroupBean.h"
#include "delegate/CorvanaNodeDelegate.h"

#include <QObject>

class NodeDelegate : public QObject, public CorvanaNodeDelegate
{
    Q_OBJECT

public:
    // Starts loading both libraries.
    NodeDelegate();

    // Loads both libraries again (after a change of language) and keeps copies of them.
    void loadData();

    QFuture<std::optional<WillNewNodeInfo>> onPressedNewNodeBar(NodeCode code, CorvanaController &controller) override;
    QFuture<QList<LabelMaterialGroup>> builderMaterialGroup(CorvanaController &controller) override;
    QFuture<QList<LabelMaterialGroup>> builderSymbolGroup(CorvanaController &controller) override;
    QFuture<QList<LabelMaterialGroupChild>> builderMaterialChildren(CorvanaController &controller,
                                                                    const LabelMaterialGroup &group, int index) override;
    QFuture<QList<LabelMaterialGroupChild>> builderSymbolChildren(CorvanaController &controller,
                                                                  const LabelMaterialGroup &group, int index) override;
    QFuture<void> imageCrop(CorvanaController &controller, const std::shared_ptr<CvImageNode> &node) override;
    QFuture<void> imageReplaceDataSource(CorvanaController &controller, const std::shared_ptr<CvImageNode> &node) override;

    // The size a picture of `pixels` takes inside `box`, scaled up or down with its proportions kept.
    static QSizeF fitted(QSize pixels, QSizeF box);

private:
    QList<IconBean> _materials;
    QList<IconBean> _symbols;
};
