#pragma once
// What the edit tool bar reads from the whole selection, whatever kinds it mixes: the text-like
// elements and the line barcodes among it, and the font size and family the bar shows, those of
// whichever of the front-most text and the front-most line barcode stands further in front.

#include "InfiniteCanvasNode.h"
#include "font/LvFontFamily.h"

#include <QList>

#include <memory>

class BarcodeNode;
class CorvanaController;
class LvTextNode;

struct EditToolBarSelection
{
    // Every selected element, in drawing order.
    QList<CanvasNodePtr> selection;
    // Text, serial number and date elements.
    QList<std::shared_ptr<LvTextNode>> texts;
    // Barcodes that show a text line; two-dimensional codes have none.
    QList<std::shared_ptr<BarcodeNode>> lineBarcodes;
    // 0 when neither a text nor a line barcode is selected.
    double fontSize = 0;
    // None for the default font, or when neither is selected.
    LvFontFamilyPtr fontFamily;

    static EditToolBarSelection of(const CorvanaController &controller);

    std::shared_ptr<LvTextNode> lastText() const { return texts.isEmpty() ? nullptr : texts.last(); }
    CanvasNodePtr last() const { return selection.isEmpty() ? nullptr : selection.last(); }
    // The font pickers have something to act on.
    bool hasFontTargets() const { return !texts.isEmpty() || !lineBarcodes.isEmpty(); }
};
