#pragma once
// Serial-number elements: a new one counts from "0000" in steps of one.

#include "adapters/CvBaseAdapter.h"

class CvSerialdapter : public CvBaseAdapter
{
    Q_OBJECT

public:
    explicit CvSerialdapter(CustomNodeBuilder builder, QObject *parent = nullptr);

    QWidget *createPanel(QWidget *parent) override;
    QFuture<LabelNodePtr> createNode(CorvanaController &controller, const WillNewNodeInfo &info,
                                     QPointF position) override;
};
