#pragma once
// The property panel of barcodes and 2-D codes: where the printed content comes from (fixed text, a
// serial number or a time, with the page that edits it), then the symbology and the human-readable
// text. A 2-D code shows only the source, its page and the symbology. The panel's parts write into
// every selected code through the panel's three write modes.

#include "EditBaseView.h"
#include "adapters/CvBarcodeAdapter.h"
#include "views/nodes/CvBarcodeNode.h"

class CodeViewChild;
class CodeTextSeting;

class CodeView : public EditBaseView<CvBarcodeAdapter, CvBarcodeNode>
{
    Q_OBJECT

public:
    using Write = std::function<void(CvBarcodeNode &node)>;

    explicit CodeView(QWidget *parent = nullptr);

    // The write modes, for the panel's parts.
    void writeLive(const Write &write) { applyLive(write); }
    void writeCommit() { applyCommit(); }
    void writeChoice(const Write &write) { applyChoice(write); }

protected:
    // The code's name; without one the kind's name.
    std::optional<QString> title() const override;
    // The parts keep their own side insets, so that a section's title bar spans the panel.
    QMargins padding() const override { return {0, 18, 0, 18}; }
    void buildChildren(QVBoxLayout &rows) override;
    // The parts rebuild themselves on every change.
    void refreshChildren() override {}
};
