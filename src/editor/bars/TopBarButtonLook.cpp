/*
 * Builds the one set of button options that the main tool bar's buttons start from, theme colours
 * included; callers add what is their own, such as the press action.
 */
#include "TopBarButtonLook.h"

#include "config/CorvanaTheme.h"

namespace TopBarButtonLook {

LabelButtonOptions options(const QString &name, const QString &captionKey)
{
    const CorvanaTheme &look = CorvanaTheme::constant();
    // Passing false leaves selectedIcon unset, so these buttons get only a normal and a disabled
    // picture.
    LabelButtonOptions options = iconButtonPictures(name, false);
    options.textKey = captionKey;
    options.textStyle = look.textStyle(look.textColor, captionSize);
    options.disabledTextStyle = look.textStyle(look.placeholderColor, captionSize);
    // A disabled button shows its grey picture and caption on the bar's white.
    options.disabledFillColor = Qt::transparent;
    options.iconSize = QSize(iconSize, iconSize);
    options.axis = Qt::Vertical;
    options.space = 4;
    options.contentPadding = QMargins(4, 0, 4, 0);
    options.height = height;
    options.radius = 4;
    return options;
}

} // namespace TopBarButtonLook
