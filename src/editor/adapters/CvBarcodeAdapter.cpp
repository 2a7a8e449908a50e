/*
 * Supplies the symbologies and the new-element defaults for barcodes and 2-D codes. The code given
 * at construction decides both: Barcode takes the one-dimensional branch, and any other code the
 * two-dimensional one. createNode() builds its element at once and returns a finished future;
 * adding and selecting the element is left to the base class's addNode().
 */
#include "CvBarcodeAdapter.h"

#include "LabelLocalizationsDelegate.h"
#include "LabelUtils.h"
#include "state/CorvanaController.h"
#include "views/nodes/CvBarcodeNode.h"
#include "panels/CodeView.h"

#include <algorithm>

CvBarcodeAdapter::CvBarcodeAdapter(NodeCode code, CustomNodeBuilder builder, QObject *parent)
    : CvBaseAdapter(code, std::move(builder), parent),
      _barcodeTypes(code == NodeCode::Barcode ? LvBarcodeType::defBarcodeTypes() : LvBarcodeType::defQrcodeTypes())
{
}

QFuture<LabelNodePtr> CvBarcodeAdapter::createNode(CorvanaController &controller, const WillNewNodeInfo &,
                                                   QPointF position)
{
    const QSizeF half = controller.labelSize() / 2;
    CvBarcodeNode::Options options;
    options.code = code();
    options.content = QStringLiteral("12345678");
    if (code() == NodeCode::Barcode) {
        const QSizeF size = LabelUtils::sizeZoom(QSizeF(210, 90), half);
        options.node = {.canvas = {.size = size,
                                   .label = controller.getDefNodeLabel(code(), vlTr(QStringLiteral("new_barcode"))),
                                   .offset = position}};
        // The text takes what is left of the height after 10, held between 3 and 10: a height of
        // 90 gives 10, 18 gives 8 and 12 gives 3.
        options.fontHeight = std::clamp(size.height() - 10, 3.0, 10.0);
        options.barcodeType = {.type = BarcodeSymbology::Code128, .name = QStringLiteral("CODE128"), .maxLength = 80};
    } else {
        options.node = {.canvas = {.size = LabelUtils::sizeZoom(QSizeF(150, 150), half),
                                   .label = controller.getDefNodeLabel(code(), vlTr(QStringLiteral("new_qrcode"))),
                                   .offset = position}};
        options.fontHeight = 15.0;
        options.barcodeType = {.type = BarcodeSymbology::QrCode, .name = QStringLiteral("QR-CODE")};
    }
    return answer(std::make_shared<CvBarcodeNode>(options));
}

QWidget *CvBarcodeAdapter::createPanel(QWidget *parent)
{
    // Both kinds share this panel class.
    return new CodeView(parent);
}
