#pragma once
// Picture elements: a new one shows the picture the host picked, at the size the host fitted it to.

#include "adapters/CvBaseAdapter.h"

class CvImageAdapter : public CvBaseAdapter
{
    Q_OBJECT

public:
    explicit CvImageAdapter(CustomNodeBuilder builder, QObject *parent = nullptr);

    QWidget *createPanel(QWidget *parent) override;
    QFuture<LabelNodePtr> createNode(CorvanaController &controller, const WillNewNodeInfo &info,
                                     QPointF position) override;
};
