#pragma once
// Material and symbol elements (one adapter per code): the host's library loaders, and a new
// element showing the picture chosen in the picker, which the adapter remembers as the last one
// created for the insert bar.

#include "adapters/CvBaseAdapter.h"
#include "delegate/LabelMaterialGroup.h"

#include <optional>

class CvMaterialAdapter : public CvBaseAdapter
{
    Q_OBJECT

public:
    // The library of `code` (material, else symbol) comes from `delegate`, which also builds custom
    // elements.
    CvMaterialAdapter(NodeCode code, CorvanaNodeDelegate &delegate, QObject *parent = nullptr);

    // The library's groups, and the pictures of the group at `index`.
    QFuture<QList<LabelMaterialGroup>> groups(CorvanaController &controller) const;
    QFuture<QList<LabelMaterialGroupChild>> children(CorvanaController &controller, const LabelMaterialGroup &group,
                                                     int index) const;

    // The picture of the last element this adapter created.
    const std::optional<WillNewMaterial> &lastMaterial() const { return _lastMaterial; }

    // The picture comes from `info` as armed when the user pressed: an arming made while the host
    // was still answering does not change it. Without a picture nothing is made.
    QWidget *createPanel(QWidget *parent) override;
    QFuture<LabelNodePtr> createNode(CorvanaController &controller, const WillNewNodeInfo &info,
                                     QPointF position) override;

private:
    CorvanaNodeDelegate &_delegate;
    std::optional<WillNewMaterial> _lastMaterial;
};
