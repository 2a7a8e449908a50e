/*
 * Sorts the selection in one pass into text-like nodes and line barcodes, then takes font size and
 * family together from a single node, so the two shown values belong to each other. A node that is
 * neither stays in `selection` only.
 */
#include "EditToolBarSelection.h"

#include "node/BarcodeNode.h"
#include "node/LvTextNode.h"
#include "state/CorvanaController.h"

EditToolBarSelection EditToolBarSelection::of(const CorvanaController &controller)
{
    EditToolBarSelection read;
    read.selection = controller.selection();
    for (const CanvasNodePtr &node : read.selection) {
        if (auto text = std::dynamic_pointer_cast<LvTextNode>(node)) {
            read.texts.append(std::move(text));
        } else if (auto barcode = std::dynamic_pointer_cast<BarcodeNode>(node);
                   barcode && barcode->code() == NodeCode::Barcode) {
            read.lineBarcodes.append(std::move(barcode));
        }
    }
    // Both lists keep the selection's order, so their last entries are the front-most of each
    // kind. For [text, barcode, text] the indexes compared are 1 and 2, and the second text wins.
    const std::shared_ptr<LvTextNode> text = read.lastText();
    const std::shared_ptr<BarcodeNode> barcode = read.lineBarcodes.isEmpty() ? nullptr : read.lineBarcodes.last();
    // The selection is in drawing order, so the later of the two in it is the one further in front.
    const bool barcodeInFront = barcode && (!text || read.selection.indexOf(barcode) > read.selection.indexOf(text));
    if (barcodeInFront) {
        read.fontSize = barcode->fontHeight();
        read.fontFamily = barcode->fontFamily();
    } else if (text) {
        read.fontSize = text->fontSize();
        read.fontFamily = text->lvFontFamily();
    }
    return read;
}
