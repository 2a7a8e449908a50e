#pragma once
// Line elements: a new one is horizontal, solid and half the label wide.

#include "adapters/CvBaseAdapter.h"

class CvLineAdapter : public CvBaseAdapter
{
    Q_OBJECT

public:
    explicit CvLineAdapter(CustomNodeBuilder builder, QObject *parent = nullptr);

    QWidget *createPanel(QWidget *parent) override;
    QFuture<LabelNodePtr> createNode(CorvanaController &controller, const WillNewNodeInfo &info,
                                     QPointF position) override;
};
