/*
 * Lays out the text controls and ties them to the selected text elements. refreshChildren copies
 * the shown element's values into the controls. Choices of font, alignment and style go back
 * through applyChoice, while the font size and the spacings use the number helpers of the base
 * class. The alignment bar and style toggles do not change their own state on a press, so a choice
 * shows there after the next refresh. buildChildren has to run before refreshChildren, which uses
 * the controls without a null check.
 */
#include "EditTextSeting.h"

#include "EditTextAlignment.h"
#include "EditTextDecoration.h"

#include "LabelLocalizationsDelegate.h"
#include "pickers/LabelFontFamilyDropdown.h"
#include "pickers/LabelFontSizeDropdown.h"

#include <QHBoxLayout>

namespace {

// The family name an element asks for; none for the default font.
std::optional<QString> familyName(const TextNode &node)
{
    // An empty optional never equals a name, so an element with the default font matches no family
    // in chooseFamily.
    return node.lvFontFamily() ? std::optional<QString>(node.lvFontFamily()->fontFamily()) : std::nullopt;
}

} // namespace

EditTextSeting::EditTextSeting(int topInset, bool hideTitle, QWidget *parent)
    : EditBaseView(parent)
    , _topInset(topInset)
    , _hideTitle(hideTitle)
{
    setObjectName(QStringLiteral("EditTextSeting"));
    frame()->embedInPanel();
}

std::optional<QString> EditTextSeting::title() const
{
    if (_hideTitle)
        return std::nullopt;
    return vlTr(QStringLiteral("text_set"));
}

QMargins EditTextSeting::padding() const
{
    // With its own title bar the section spans the panel (the date and serial panels keep no side
    // margins), so its rows take the panels' side inset themselves.
    const int side = _hideTitle ? 0 : EditPanelFrame::titleInset;
    // A `_topInset` of 18 gives 24, 18, 24, 0 with the title bar and 0, 18, 0, 0 without it.
    return {side, _topInset, side, 0};
}

// Used both to create the picker and to refresh it, so the two cannot drift apart. With no shown
// element the font is null and the picker is disabled.
LabelFontFamilyDropdownOptions EditTextSeting::familyOptions()
{
    const std::shared_ptr<TextNode> shown = infoNode();
    // The callback holds the section weakly, since the picker's options may be called after the
    // section is gone.
    QPointer<EditTextSeting> self(this);
    return {.controller = &controller(),
            .width = familyWidth,
            .height = fieldHeight,
            .margin = QMargins(),
            .menuConstraints = familyMenu,
            .currentFont = shown ? shown->lvFontFamily() : nullptr,
            .disabled = !shown,
            .onChanged = [self](const LvFontFamilyPtr &font) {
                if (self)
                    self->chooseFamily(font);
            }};
}

// The same setter serves live edits and the step at focus loss, which also takes the getter to
// read the element's size. With no shown element the box shows 0 and is disabled.
LabelFontSizeDropdownOptions EditTextSeting::sizeOptions()
{
    const std::shared_ptr<TextNode> shown = infoNode();
    const auto fontSizeOf = [](const TextNode &node) { return node.fontSize(); };
    const auto setFontSize = [](TextNode &node, double size) { node.setFontSize(size); };
    return {.width = sizeWidth,
            .height = fieldHeight,
            .value = shown ? shown->fontSize() : 0.0,
            .onChanged = liveNumber<double>(setFontSize),
            .onFocusLost = commitOrRestore<double>(fontSizeOf, setFontSize),
            .menuConstraints = sizeMenu,
            .enabled = shown != nullptr};
}

// The row is created without a parent, so the caller must add it to a layout, which then gives it
// one. The two pickers get theirs from `line` in the same way.
QWidget *EditTextSeting::fontRow()
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    // Under the section's own title bar the row keeps its distance from it.
    line->setContentsMargins(0, _hideTitle ? 0 : rowGap, 0, 0);
    line->setSpacing(fontRowGap);
    _family = new LabelFontFamilyDropdown(familyOptions());
    _family->setObjectName(QStringLiteral("textFontFamily"));
    line->addWidget(_family);
    _size = new LabelFontSizeDropdown(sizeOptions());
    _size->setObjectName(QStringLiteral("textFontSize"));
    line->addWidget(_size);
    // Takes up the spare width, so the pickers stay together at the left.
    line->addStretch();
    return row;
}

void EditTextSeting::buildChildren(QVBoxLayout &rows)
{
    QPointer<EditTextSeting> self(this);
    rows.addWidget(fontRow());

    rows.addSpacing(rowGap);
    _alignment = new EditTextAlignment([self](TextAlignment align) {
        if (self)
            self->applyChoice([align](TextNode &node) { node.setTextAlign(align); });
    });
    rows.addWidget(_alignment);

    rows.addSpacing(rowGap);
    // This box reads and writes the letter spacing, and the line spacing box below the text
    // style's height, both limited to 0 to 10.
    _wordSpacing = numberBox<double>(
        vlTr(QStringLiteral("text_space_word")), [](const TextNode &node) { return node.textStyleLetterSpacing(); },
        [](TextNode &node, double value) { node.setTextStyleLetterSpacing(value); },
        {.unit = QStringLiteral("pt"), .min = 0.0, .max = 10.0});
    _wordSpacing->setObjectName(QStringLiteral("textWordSpacing"));
    rows.addWidget(_wordSpacing);

    rows.addSpacing(rowGap);
    _lineSpacing = numberBox<double>(
        vlTr(QStringLiteral("text_space_line")), [](const TextNode &node) { return node.textStyleHeight(); },
        [](TextNode &node, double value) { node.setTextStyleHeight(value); },
        {.unit = QStringLiteral("pt"), .min = 0.0, .max = 10.0});
    _lineSpacing->setObjectName(QStringLiteral("textLineSpacing"));
    rows.addWidget(_lineSpacing);

    rows.addSpacing(rowGap);
    _decoration = new EditTextDecoration([self](int code) {
        if (self)
            self->toggle(code);
    });
    rows.addWidget(_decoration);
    // 146 + 10 + 86 = 242, so these rows end flush with the font row. For the five toggles that
    // leaves 242 - 4 * 8 = 210, or 42 each.
    for (QWidget *full : {static_cast<QWidget *>(_alignment), static_cast<QWidget *>(_wordSpacing),
                          static_cast<QWidget *>(_lineSpacing), static_cast<QWidget *>(_decoration)})
        full->setFixedWidth(familyWidth + fontRowGap + sizeWidth);
}

void EditTextSeting::refreshChildren()
{
    const std::shared_ptr<TextNode> shown = infoNode();
    _family->setOptions(familyOptions());
    _size->setOptions(sizeOptions());

    _alignment->setTextAlign(shown ? shown->textAlign() : TextAlignment::Left);
    // setTextAlign only stores the value; without build the bar would keep its old look. The same
    // holds for setStates below.
    _alignment->build();
    _wordSpacing->setValue(shown ? shown->textStyleLetterSpacing() : 0.0);
    _lineSpacing->setValue(shown ? shown->textStyleHeight() : 0.0);
    // The order must follow EditTextDecoration::Toggle. Underline and strike-through are read from
    // one decoration value, so at most one of them is on.
    _decoration->setStates({shown && shown->bold(), shown && shown->italic(),
                            shown && shown->decoration() == NodeTextDecoration::Underline,
                            shown && shown->decoration() == NodeTextDecoration::Through, shown && shown->reverse()});
    _decoration->build();
}

// Families are compared by name, not by pointer. The shown element alone decides: if it has Serif
// and another selected one has Mono, choosing Serif puts both back to the default font. A null
// choice is ignored.
void EditTextSeting::chooseFamily(const LvFontFamilyPtr &chosen)
{
    const std::shared_ptr<TextNode> shown = infoNode();
    if (!shown || !chosen)
        return;
    // Choosing the family the element already has goes back to the default font.
    const LvFontFamilyPtr family = familyName(*shown) == chosen->fontFamily() ? nullptr : chosen;
    applyChoice([&family](TextNode &node) { node.setLvFontFamily(family); });
}

// The new value is worked out once from the shown element and written to the whole selection. If
// the shown one is bold and the others are not, pressing bold leaves them all without bold.
void EditTextSeting::toggle(int code)
{
    const std::shared_ptr<TextNode> shown = infoNode();
    if (!shown)
        return;
    switch (code) {
    case EditTextDecoration::bold:
        applyChoice([bold = !shown->bold()](TextNode &node) { node.setBold(bold); });
        break;
    case EditTextDecoration::italic:
        applyChoice([italic = !shown->italic()](TextNode &node) { node.setItalic(italic); });
        break;
    // Both codes write the same decoration value. With strike-through on, pressing underline gives
    // Underline, and pressing it again gives None.
    case EditTextDecoration::underline:
    case EditTextDecoration::strikeThrough: {
        const NodeTextDecoration line = code == EditTextDecoration::underline ? NodeTextDecoration::Underline
                                                                              : NodeTextDecoration::Through;
        // Switching one line on replaces the other.
        const NodeTextDecoration next = shown->decoration() == line ? NodeTextDecoration::None : line;
        applyChoice([next](TextNode &node) { node.setDecoration(next); });
        break;
    }
    case EditTextDecoration::reverse:
        applyChoice([reverse = !shown->reverse()](TextNode &node) { node.setReverse(reverse); });
        break;
    default:
        break;
    }
}
