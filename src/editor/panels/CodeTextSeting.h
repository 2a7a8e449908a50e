#pragma once
// The symbology and text section of the barcode panel: its title bar, the code row, and for a
// one-dimensional barcode the text position, the font of the human-readable text and its
// alignment, in the font row of the text settings. A size typed into the font box reaches the canvas while it is typed only when it lies
// within the box's bounds; leaving the box writes the bounded size with one undo entry.

#include "EditBaseView.h"
#include "adapters/CvBarcodeAdapter.h"
#include "panels/EditTextAlignment.h"
#include "panels/EditTextSeting.h"
#include "pickers/LabelFontFamilyDropdown.h"
#include "pickers/LabelFontSizeDropdown.h"
#include "views/nodes/CvBarcodeNode.h"

#include <optional>

class CodeTextPosition;
class CodeView;
class CodeZoom;

class CodeTextSeting : public EditBaseView<CvBarcodeAdapter, CvBarcodeNode>
{
public:
    static constexpr int rowGap = 18;

    // `view`: the panel whose write modes the code row and the text position use.
    CodeTextSeting(CodeView &view, QWidget *parent);

    // A code's text alignment as the alignment bar shows it.
    static TextAlignment textAlign(LvBarcodeTextAlign align);
    // The size a typed text stands for when it may be drawn: a number within the font box's bounds.
    static std::optional<double> drawableFontSize(const QString &text);

protected:
    // "Barcode settings", or "QR code settings" for a 2-D code.
    std::optional<QString> title() const override;
    QMargins padding() const override { return {0, rowGap, 0, 0}; }
    void buildChildren(QVBoxLayout &rows) override;
    void refreshChildren() override;

private:
    LabelFontFamilyDropdownOptions familyOptions();
    LabelFontSizeDropdownOptions sizeOptions();
    void chooseFamily(const LvFontFamilyPtr &chosen);
    // Leaving the box: emptied, it shows the front-most code's size again and nothing is written;
    // else its value, bounded by the box, is written with one undo entry.
    std::optional<double> fontSizeFocusLost(std::optional<double> value);

    CodeView &_view;
    CodeZoom *_zoom = nullptr;
    CodeTextPosition *_position = nullptr;
    QWidget *_fontRow = nullptr;
    LabelFontFamilyDropdown *_family = nullptr;
    LabelFontSizeDropdown *_size = nullptr;
    QWidget *_alignRow = nullptr;
    EditTextAlignment *_alignment = nullptr;
};
