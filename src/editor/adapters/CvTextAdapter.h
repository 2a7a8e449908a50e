#pragma once
// Text elements: a new one shows the prompt to double click, at font size 10, sized to its text.

#include "adapters/CvBaseAdapter.h"

class CvTextAdapter : public CvBaseAdapter
{
    Q_OBJECT

public:
    explicit CvTextAdapter(CustomNodeBuilder builder, QObject *parent = nullptr);

    QWidget *createPanel(QWidget *parent) override;
    QFuture<LabelNodePtr> createNode(CorvanaController &controller, const WillNewNodeInfo &info,
                                     QPointF position) override;
};
