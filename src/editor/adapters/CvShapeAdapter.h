#pragma once
// Shape elements: a new one is a square outline of the armed shape, half the label's smaller side.

#include "adapters/CvBaseAdapter.h"

class CvShapeAdapter : public CvBaseAdapter
{
    Q_OBJECT

public:
    explicit CvShapeAdapter(CustomNodeBuilder builder, QObject *parent = nullptr);

    // The default name of a shape of the type, as in "Shape-Rectangle".
    static QString getDefLabel(LvShapeNodeType type);

    QWidget *createPanel(QWidget *parent) override;
    QFuture<LabelNodePtr> createNode(CorvanaController &controller, const WillNewNodeInfo &info,
                                     QPointF position) override;
};
