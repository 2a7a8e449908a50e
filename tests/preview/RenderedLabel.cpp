/*
 * Builds template records for tests by sending a label through the real export and preview code.
 * Nodes are first written to document JSON by an editor controller, then a preview controller
 * loads that text and captures the images, so a record's pictures always come from its own stored
 * document. A ready document enters at the second step.
 */
#include "RenderedLabel.h"

#include "node/BarcodeNode.h"
#include "state/CorvanaController.h"
#include "state/CorvanaPreviewController.h"

using namespace Qt::StringLiterals;

TemplateBean renderedLabel(const QList<CanvasNodePtr> &nodes, QSizeF sizeMm, QSizeF box, QRgb backgroundColor)
{
    CorvanaController writer(CorvanaSettings{.backgroundColor = backgroundColor, .size = sizeMm});
    writer.addAll(nodes, false);
    return renderedDocument(writer.exportJson(), sizeMm, box);
}

TemplateBean renderedDocument(const QString &document, QSizeF sizeMm, QSizeF box)
{
    TemplateBean record;
    record.title = u"Shelf"_s;
    record.width = sizeMm.width();
    record.height = sizeMm.height();
    record.column_count = 1;
    record.editJsonString = document;
    CorvanaPreviewController preview(*record.editJsonString, QString()); // no downloaded font
    preview.setBox(box);
    const PreviewImages capture = preview.screenshotToImage();
    // The keys must match those the preview controller uses: looking up an absent one yields empty
    // data, not an error.
    record.editCoverData = capture.images.value(u"bg_image"_s);
    record.printData = capture.images.value(u"bg_white"_s);
    return record;
}

TemplateBean renderedShelfLabel(QSizeF box)
{
    BarcodeNode::Options code;
    code.node.canvas.key = u"code"_s;
    code.node.canvas.offset = QPointF(10, 10);
    code.node.canvas.size = QSizeF(150, 60);
    code.content = u"SHELF-42"_s;
    return renderedLabel({std::make_shared<BarcodeNode>(code)}, QSizeF(60, 40), box, 0xFFFFF4D6);
}
