/*
 * Lays out the symbology row, the text position, the font row and the alignment row, then shows or
 * hides the last three by the kind of the front-most code. The symbology and position parts write
 * through the CodeView handed in, while font and alignment write through this section's own live,
 * commit and choice modes. Rows are made once in buildChildren and later only refreshed from
 * infoNode(). A font size takes two paths: drawable text is written while typed, and the final
 * value is written and committed when the box is left.
 */
#include "CodeTextSeting.h"

#include "LabelLocalizationsDelegate.h"
#include "panels/CodeTextPosition.h"
#include "panels/CodeView.h"
#include "panels/CodeZoom.h"

#include <QHBoxLayout>

#include <utility>

namespace {

// The alignments of a code's text and the alignment bar's, which also knows start and end.
constexpr std::pair<LvBarcodeTextAlign, TextAlignment> alignments[] = {
    {LvBarcodeTextAlign::Left, TextAlignment::Left},
    {LvBarcodeTextAlign::Center, TextAlignment::Center},
    {LvBarcodeTextAlign::Right, TextAlignment::Right},
    {LvBarcodeTextAlign::Justify, TextAlignment::Justify},
};

// Searches the table from the bar's side. The bar's start and end have no row in it, so both come
// out as Left.
LvBarcodeTextAlign barcodeAlign(TextAlignment align)
{
    for (const auto &[code, bar] : alignments) {
        if (bar == align)
            return code;
    }
    return LvBarcodeTextAlign::Left;
}

// A row with the panel's side insets and `top` above it.
QWidget *insetRow(QWidget *parent, int top)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(24, top, 24, 0);
    line->setSpacing(EditTextSeting::fontRowGap);
    return row;
}

} // namespace

// The panel is kept by reference and must outlive this section, whose parts write through it.
CodeTextSeting::CodeTextSeting(CodeView &view, QWidget *parent)
    : EditBaseView(parent)
    , _view(view)
{
    setObjectName(QStringLiteral("CodeTextSeting"));
    frame()->embedInPanel();
}

// With nothing selected the title is the one for 2-D codes, as only a shown one-dimensional
// barcode picks the other.
std::optional<QString> CodeTextSeting::title() const
{
    const std::shared_ptr<CvBarcodeNode> shown = infoNode();
    return vlTr(shown && shown->code() == NodeCode::Barcode ? QStringLiteral("barcode_set")
                                                            : QStringLiteral("qrcode_set"));
}

// Runs once, before the first refreshChildren, which relies on the pointers set here. The option
// builders are already called here, so they have to cope with no code being shown.
void CodeTextSeting::buildChildren(QVBoxLayout &rows)
{
    _zoom = new CodeZoom(_view, this);
    rows.addWidget(_zoom);

    _position = new CodeTextPosition(_view, this);
    // This margin is on the widget and adds to the margins of the part's own layout, so the part
    // keeps its side insets and gains 18 pixels above.
    _position->setContentsMargins(0, rowGap, 0, 0);
    rows.addWidget(_position);

    _fontRow = insetRow(this, rowGap);
    _family = new LabelFontFamilyDropdown(familyOptions(), _fontRow);
    _family->setObjectName(QStringLiteral("CodeFontFamily"));
    _size = new LabelFontSizeDropdown(sizeOptions(), _fontRow);
    _size->setObjectName(QStringLiteral("CodeFontSize"));
    _fontRow->layout()->addWidget(_family);
    _fontRow->layout()->addWidget(_size);
    // The stretch takes the spare width, which keeps both boxes together at the left.
    static_cast<QHBoxLayout *>(_fontRow->layout())->addStretch();
    rows.addWidget(_fontRow);

    _alignRow = insetRow(this, rowGap);
    _alignment = new EditTextAlignment(
        [this](TextAlignment align) {
            // Converted once before the write, so each selected code gets the same alignment.
            const LvBarcodeTextAlign written = barcodeAlign(align);
            applyChoice([written](CvBarcodeNode &node) { node.setTextAlign(written); });
        },
        _alignRow);
    _alignment->setObjectName(QStringLiteral("CodeTextAlign"));
    _alignRow->layout()->addWidget(_alignment);
    rows.addWidget(_alignRow);
}

// The code row is left out here because it rebuilds itself. When the front-most code is not a
// one-dimensional barcode, the hidden rows keep their old values; they are filled again by the
// build that shows them.
void CodeTextSeting::refreshChildren()
{
    const std::shared_ptr<CvBarcodeNode> shown = infoNode();
    const bool barcode = shown && shown->code() == NodeCode::Barcode;
    _position->setVisible(barcode);
    _fontRow->setVisible(barcode);
    _alignRow->setVisible(barcode);
    if (!barcode)
        return;
    _family->setOptions(familyOptions());
    // The box keeps what is being typed into it, although each drawable size typed is written.
    if (!_size->numberBox()->lineEdit()->hasFocus())
        _size->setOptions(sizeOptions());
    _alignment->setTextAlign(textAlign(shown->textAlign()));
    _alignment->build();
}

// The reverse lookup of barcodeAlign. An alignment without a row in the table is shown as Left.
TextAlignment CodeTextSeting::textAlign(LvBarcodeTextAlign align)
{
    for (const auto &[code, bar] : alignments) {
        if (code == align)
            return bar;
    }
    return TextAlignment::Left;
}

std::optional<double> CodeTextSeting::drawableFontSize(const QString &text)
{
    bool parsed = false;
    const double size = text.trimmed().toDouble(&parsed);
    if (!parsed || size < LabelFontSizeDropdown::minSize || size > LabelFontSizeDropdown::maxSize)
        return std::nullopt;
    return size;
}

// Made anew for each refresh, since the current font has to follow the shown code. Without a code
// the font is null.
LabelFontFamilyDropdownOptions CodeTextSeting::familyOptions()
{
    const std::shared_ptr<CvBarcodeNode> shown = infoNode();
    return {.controller = &controller(),
            .width = EditTextSeting::familyWidth,
            .height = EditTextSeting::fieldHeight,
            .margin = QMargins(),
            .menuConstraints = EditTextSeting::familyMenu,
            .currentFont = shown ? shown->fontFamily() : LvFontFamilyPtr(),
            .onChanged = [this](const LvFontFamilyPtr &chosen) { chooseFamily(chosen); }};
}

// Only the front-most code decides whether the choice counts as a repeat, but the result goes to
// the whole selection. With codes in fonts A and B and A in front, choosing A resets both to the
// default, while choosing B gives both B.
void CodeTextSeting::chooseFamily(const LvFontFamilyPtr &chosen)
{
    const std::shared_ptr<CvBarcodeNode> shown = infoNode();
    // The family the code has already, chosen again, goes back to the default font.
    const bool again = chosen && shown && shown->fontFamily() && shown->fontFamily()->fontFamily() == chosen->fontFamily();
    const LvFontFamilyPtr family = again ? LvFontFamilyPtr() : chosen;
    applyChoice([&family](CvBarcodeNode &node) { node.setFontFamily(family); });
}

LabelFontSizeDropdownOptions CodeTextSeting::sizeOptions()
{
    const std::shared_ptr<CvBarcodeNode> shown = infoNode();
    // No value callback: the typed text is written while it is typed, the bounded value on leaving.
    return {.width = EditTextSeting::sizeWidth,
            .height = EditTextSeting::fieldHeight,
            .value = shown ? shown->fontHeight() : 0,
            .onTextChanged =
                [this](const QString &text) {
                    // Half-typed or out-of-range text writes nothing, so the codes keep their last
                    // drawable size until the box is left.
                    if (const std::optional<double> size = drawableFontSize(text))
                        applyLive([size](CvBarcodeNode &node) { node.setFontHeight(*size); });
                },
            .onFocusLost = [this](NumberValue value) { return fontSizeFocusLost(value); },
            .menuConstraints = EditTextSeting::sizeMenu};
}

// Handles the end of an edit. A returned size is put back into the box; an empty result means the
// value was accepted.
std::optional<double> CodeTextSeting::fontSizeFocusLost(std::optional<double> value)
{
    const std::shared_ptr<CvBarcodeNode> shown = infoNode();
    // An emptied box gets the shown code's size back. Other selected codes may have different
    // sizes, and they stay as they are because nothing is written.
    if (!value)
        return shown ? std::optional<double>(shown->fontHeight()) : std::nullopt;
    const double size = *value;
    // The write is needed even after live typing: a text beyond the bounds never reached the
    // codes, so only here do they take the bounded value. It has to come before the commit, or the
    // undo entry would miss it.
    applyLive([size](CvBarcodeNode &node) { node.setFontHeight(size); });
    applyCommit();
    return std::nullopt;
}
