/*
 * Describes the style buttons by toggle code: one code picks the picture, the entry in `_states`
 * and the number handed to the callback. A press leaves `_states` alone, so a button changes its
 * look after the owner calls setStates and build.
 */
#include "EditTextDecoration.h"

#include "config/CorvanaTheme.h"

namespace {

// By toggle code.
constexpr const char *decorationPictures[] = {"ic_font_bold", "ic_font_italic", "ic_font_under", "ic_font_del", "ic_font_revert"};

} // namespace

EditTextDecoration::EditTextDecoration(std::function<void(int code)> onToggled, QWidget *parent)
    : EditButtonRow(barHeight, QMargins(), gap, parent)
    , _onToggled(std::move(onToggled))
{
    setObjectName(QStringLiteral("EditTextDecoration"));
    // One button per picture. The count must not exceed the size of `_states`, which optionsAt
    // reads with the same index.
    addButtons(int(std::size(decorationPictures)));
}

LabelButtonOptions EditTextDecoration::_bulderButton(const QString &icon, const QString &selectedIcon,
                                                     std::function<void()> onPressed, bool selected) const
{
    const CorvanaTheme &theme = CorvanaTheme::constant();
    LabelButtonOptions options = pictureButton(icon, selectedIcon, std::move(onPressed), selected);
    options.fillColor = Qt::white;
    options.selectedFillColor = theme.hoverColor;
    options.radius = theme.borderedShape.radius;
    options.borderColor = theme.borderedShape.borderColor;
    options.borderWidth = theme.borderedShape.borderWidth;
    options.height = barHeight;
    return options;
}

LabelButtonOptions EditTextDecoration::optionsAt(int code) const
{
    const QString icon = QString::fromLatin1(decorationPictures[code]);
    QPointer<const EditTextDecoration> self(this);
    // The selected name is derived, as in ic_font_bold and ic_font_bold_selected, so a new toggle
    // needs both pictures.
    return _bulderButton(
        icon, icon + QStringLiteral("_selected"),
        [self, code] {
            // A lit button calls back too, which is how a style is switched off.
            if (self && self->_onToggled)
                self->_onToggled(code);
        },
        _states[size_t(code)]);
}
