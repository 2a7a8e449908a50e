#pragma once
// The second strip of the editor, under the main tool bar: font family and size, the text style
// toggles, alignment and distribution, depth, turns and the lock of the current selection. It
// reads the whole selection, whatever kinds it mixes, and is rebuilt on every controller change,
// so each control always shows what a press would act on.

#include "components/LabelComponent.h"
#include "font/LvFontFamily.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class LabelButton;
class LabelFontFamilyDropdown;
class LabelFontSizeDropdown;
struct LabelFontFamilyDropdownOptions;
struct LabelFontSizeDropdownOptions;
class ScrollTabBar;
struct EditToolBarSelection;

class EditToolBar : public LabelComponent<>
{
    Q_OBJECT

public:
    static constexpr int iconSize = 18;
    static constexpr QSize familySize{160, 24};
    static constexpr QSize fontSizeBoxSize{72, 24};
    // The dividers between the groups of buttons stand as tall as the font pickers.
    static constexpr int dividerHeight = 24;

    explicit EditToolBar(QWidget *parent = nullptr);

    ScrollTabBar *strip() const { return _strip; }
    // The controls are made at the first build; null before it.
    LabelFontFamilyDropdown *familyPicker() const { return _family; }
    LabelFontSizeDropdown *sizeBox() const { return _size; }
    // The icon button of the picture `name` ("ic_style_bold", "ic_layer_lock", ...). The lock has
    // a button for each of its tooltips and shows the one that applies: this answers that one.
    LabelButton *button(const QString &name) const;

protected:
    bool rebuildsOnChange() const override { return true; }
    void bBuild() override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct IconButton
    {
        QPointer<LabelButton> button;
        QString name;
        // Whether it is enabled and selected for the selection.
        std::function<bool(const EditToolBarSelection &)> enabled;
        std::function<bool(const EditToolBarSelection &)> selected;
        // Whether it stands in the strip for the selection; always when not given.
        std::function<bool(const EditToolBarSelection &)> shown;
    };

    void makeControls();
    LabelFontFamilyDropdownOptions familyOptions(const EditToolBarSelection &read);
    LabelFontSizeDropdownOptions sizeOptions(const EditToolBarSelection &read);
    void addIconButton(const QString &name, const QString &tooltipKey, QMargins margin, std::function<void()> press,
                       std::function<bool(const EditToolBarSelection &)> enabled,
                       std::function<bool(const EditToolBarSelection &)> selected = {},
                       std::function<bool(const EditToolBarSelection &)> shown = {});
    void addDivider();
    void changeFamily(const LvFontFamilyPtr &font);
    void applySize(std::optional<double> size);
    std::optional<double> sizeFocusLost(std::optional<double> size);
    bool canMoveForward() const;
    bool canMoveBackward() const;

    ScrollTabBar *_strip;
    LabelFontFamilyDropdown *_family = nullptr;
    LabelFontSizeDropdown *_size = nullptr;
    QList<IconButton> _buttons;
};
