/*
 * Lays out two barcode nodes in millimetres times the scale, has a CorvanaController write them as
 * a template, and returns that template's JSON as text.
 */
#include "TwoCodesDocument.h"

#include "CodeOnDots.h"
#include "JsonText.h"
#include "node/BarcodeNode.h"
#include "state/CorvanaController.h"

using namespace Qt::StringLiterals;

QString twoCodesDocument(QSizeF sizeMm, std::optional<double> scale)
{
    // The nodes' offsets, sizes and font height are millimetres times this: at a scale of 8 the
    // linear code starts at (16, 64), without one at (2, 8).
    const double units = scale.value_or(1.0);
    BarcodeNode::Options linear;
    linear.node.canvas.key = u"linear"_s;
    linear.node.canvas.offset = QPointF(2, 8) * units;
    linear.node.canvas.size = QSizeF(26, 14) * units;
    linear.fontHeight = 4 * units;
    linear.content = twoCodesLinear;
    BarcodeNode::Options matrix;
    matrix.node.canvas.key = u"matrix"_s;
    matrix.node.canvas.offset = QPointF(31, 6) * units;
    matrix.node.canvas.size = QSizeF(17, 17) * units;
    matrix.code = NodeCode::Qrcode;
    matrix.barcodeType = symbologyNamed(u"QR-CODE"_s);
    matrix.content = twoCodesMatrix;

    CorvanaController writer(CorvanaSettings{.size = sizeMm});
    writer.setTemplateScale(units);
    writer.setLabelSize(sizeMm * units);
    writer.addAll({std::make_shared<BarcodeNode>(linear), std::make_shared<BarcodeNode>(matrix)}, false);
    Json document = writer.templateStorage().toJson();
    // The writer was given 1.0 in this case, so the key is taken out for the document to name no
    // scale.
    if (!scale)
        document["schema"].erase("scale");
    return jsontext::encodeToString(document);
}
