#pragma once
// A row of equal picture buttons of the text settings (the alignment bar, the style toggles): the
// subclass gives each button's look and action by its index, and every build writes them again.
// The row is rebuilt only by its panel, which first gives it the shown element's values.

#include "components/LabelButton.h"
#include "components/LabelComponent.h"

#include <QList>

#include <functional>

class EditButtonRow : public LabelComponentBase
{
    Q_OBJECT

public:
    static constexpr QSize iconSize{20, 20};

    const QList<LabelButton *> &buttons() const { return _buttons; }

protected:
    EditButtonRow(int height, const QMargins &insets, int spacing, QWidget *parent);

    // Called once by the subclass's constructor: one button per index.
    void addButtons(int count);
    // A button showing the editor picture `icon`, or `selectedIcon` while selected.
    static LabelButtonOptions pictureButton(const QString &icon, const QString &selectedIcon,
                                            std::function<void()> onPressed, bool selected);
    virtual LabelButtonOptions optionsAt(int index) const = 0;

    bool rebuildsOnChange() const override { return false; }
    void bBuild() override;

private:
    QList<LabelButton *> _buttons;
};
