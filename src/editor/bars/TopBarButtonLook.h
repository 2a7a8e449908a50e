#pragma once
// The look of the main tool bar's buttons, the File button's included: the picture of `name` at
// 24 pixels above the caption of `captionKey` in 13-pixel dark grey, light grey with the picture's
// "_disable" form while disabled.

#include "components/LabelButton.h"

namespace TopBarButtonLook {

inline constexpr int iconSize = 24;
inline constexpr int captionSize = 12;
// Centred in the 75-pixel bar, clear of its bottom line.
inline constexpr int height = 64;

LabelButtonOptions options(const QString &name, const QString &captionKey);

} // namespace TopBarButtonLook
