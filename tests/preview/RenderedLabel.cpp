#include "RenderedLabel.h"

#include "node/BarcodeNode.h"
#include "state/CorvanaController.h"
#include "state/CorvanaPreviewController.h"

using namespace Qt::StringLiterals;

TemplateBean renderedShelfLabel(QSizeF box)
{
    CorvanaController writer(CorvanaSettings{.backgroundColor = 0xFFFFF4D6, .size = QSizeF(60, 40)});
    BarcodeNode::Options code;
    code.node.canvas.key = u"code"_s;
    code.node.canvas.offset = QPointF(10, 10);
    code.node.canvas.size = QSizeF(150, 60);
    code.content = u"SHELF-42"_s;
    writer.addAll({std::make_shared<BarcodeNode>(code)}, false);
    TemplateBean record;
    record.title = u"Shelf"_s;
    record.width = 60;
    record.height = 40;
    record.column_count = 1;
    record.editJsonString = writer.exportJson();
    CorvanaPreviewController preview(*record.editJsonString, QString()); // no downloaded font
    preview.setBox(box);
    const PreviewImages capture = preview.screenshotToImage();
    record.editCoverData = capture.images.value(u"bg_image"_s);
    record.printData = capture.images.value(u"bg_white"_s);
    return record;
}
