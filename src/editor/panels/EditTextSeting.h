#pragma once
// The text settings of every text-like element (text, date and time, serial number): font family
// and size, alignment, word and line spacing and the style toggles. It shows the front-most
// selected element's values and writes every change to all selected elements. The text panel
// embeds it without its title bar; the date and time and the serial number panels with it.

#include "EditBaseView.h"
#include "EditTextAlignment.h"
#include "EditTextDecoration.h"
#include "node/TextNode.h"

#include <QPointer>

#include "pickers/LabelFontFamilyDropdown.h"
#include "pickers/LabelFontSizeDropdown.h"

class EditTextSeting : public EditBaseView<CvBaseAdapter, TextNode>
{
    Q_OBJECT

public:
    static constexpr int rowGap = 18;
    static constexpr int familyWidth = 146;
    static constexpr int sizeWidth = 86;
    static constexpr int fontRowGap = 10;
    static constexpr int fieldHeight = 32;
    static constexpr BoxConstraints familyMenu{.minWidth = 210, .maxWidth = 210, .maxHeight = 250};
    static constexpr BoxConstraints sizeMenu{.minWidth = 100, .maxWidth = 100, .maxHeight = 250};

    // `topInset`: the space above the section's rows; `hideTitle` leaves out its "Text settings" bar.
    EditTextSeting(int topInset, bool hideTitle, QWidget *parent = nullptr);

    // Null before the first build.
    LabelFontFamilyDropdown *familyPicker() const { return _family; }
    LabelFontSizeDropdown *sizeBox() const { return _size; }
    EditTextAlignment *alignmentBar() const { return _alignment; }
    EditNumberBox<double> *wordSpacingBox() const { return _wordSpacing; }
    EditNumberBox<double> *lineSpacingBox() const { return _lineSpacing; }
    EditTextDecoration *styleToggles() const { return _decoration; }

protected:
    std::optional<QString> title() const override;
    QMargins padding() const override;
    void buildChildren(QVBoxLayout &rows) override;
    void refreshChildren() override;

private:
    void chooseFamily(const LvFontFamilyPtr &chosen);
    void toggle(int code);
    QWidget *fontRow();
    LabelFontFamilyDropdownOptions familyOptions();
    LabelFontSizeDropdownOptions sizeOptions();

    int _topInset;
    bool _hideTitle;
    QPointer<LabelFontFamilyDropdown> _family;
    QPointer<LabelFontSizeDropdown> _size;
    QPointer<EditTextAlignment> _alignment;
    QPointer<EditNumberBox<double>> _wordSpacing;
    QPointer<EditNumberBox<double>> _lineSpacing;
    QPointer<EditTextDecoration> _decoration;
};
