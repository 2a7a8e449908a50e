#pragma once
// Date and time elements: a new one shows the current moment as a date and a time.

#include "adapters/CvBaseAdapter.h"

class CvDateTimeAdapter : public CvBaseAdapter
{
    Q_OBJECT

public:
    explicit CvDateTimeAdapter(CustomNodeBuilder builder, QObject *parent = nullptr);

    QWidget *createPanel(QWidget *parent) override;
    QFuture<LabelNodePtr> createNode(CorvanaController &controller, const WillNewNodeInfo &info,
                                     QPointF position) override;
};
