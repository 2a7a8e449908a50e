#pragma once
// Barcode and 2-D code elements (one adapter per code): the symbologies the panel offers, and a new
// element encoding "12345678" that fits within half the label.

#include "adapters/CvBaseAdapter.h"
#include "barcode/LvBarcodeType.h"

class CvBarcodeAdapter : public CvBaseAdapter
{
    Q_OBJECT

public:
    // The one-dimensional symbologies for code barcode, the two-dimensional ones for any other.
    CvBarcodeAdapter(NodeCode code, CustomNodeBuilder builder, QObject *parent = nullptr);

    const QList<LvBarcodeType> &barcodeTypes() const { return _barcodeTypes; }

    QWidget *createPanel(QWidget *parent) override;
    QFuture<LabelNodePtr> createNode(CorvanaController &controller, const WillNewNodeInfo &info,
                                     QPointF position) override;

private:
    QList<LvBarcodeType> _barcodeTypes;
};
