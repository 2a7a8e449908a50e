/*
 * Builds a label whose text and barcode both take their value from a serial number, either as a
 * live editor or as a record. The record holds only the title, size and exported document; its
 * image fields are left unset.
 */
#include "SerialLabel.h"

#include "node/BarcodeNode.h"
#include "node/LvSerialNode.h"

using namespace Qt::StringLiterals;

std::unique_ptr<CorvanaController> serialLabelEditor(QSizeF sizeMm)
{
    auto writer = std::make_unique<CorvanaController>(CorvanaSettings{.size = sizeMm});
    LvSerialNode::Options number;
    number.text.node.canvas.key = u"serial-text"_s;
    number.text.node.canvas.offset = QPointF(100, 8);
    number.text.node.canvas.size = QSizeF(40, 14);
    number.text.fontSize = 9;
    number.serial = u"1"_s;
    BarcodeNode::Options code;
    code.node.canvas.key = u"serial-code"_s;
    code.node.canvas.offset = QPointF(10, 20);
    code.node.canvas.size = QSizeF(120, 60);
    code.contentType = NodeContentType::Number;
    code.serial = u"1"_s;
    // The barcode prints no digits of its own; the separate text node shows the number.
    code.textPosition = LvBarcodeTextPosition::None;
    writer->addAll({std::make_shared<LvSerialNode>(number), std::make_shared<BarcodeNode>(code)}, false);
    return writer;
}

TemplateBean serialLabel(QSizeF sizeMm)
{
    TemplateBean record;
    record.title = u"Serial"_s;
    record.width = sizeMm.width();
    record.height = sizeMm.height();
    // The temporary editor lives until the end of this statement, long enough for its JSON to be
    // stored.
    record.editJsonString = serialLabelEditor(sizeMm)->exportJson();
    return record;
}
