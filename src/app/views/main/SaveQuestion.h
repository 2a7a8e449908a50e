#pragma once
// The question a changed label asks before its tab goes, the same for the tab's own close and for
// the window's exit: "Save" saves the label, "Don't save" lets the tab go as it is, and a question
// dismissed without a button (its title bar's close button, the mask) answers nothing, so the tab
// stays. No button is named Cancel: a user who cancels expects nothing to be lost.

#include "design/dialog/BWDialogButtonType.h"

#include <QFuture>

#include <optional>

QFuture<std::optional<BWDialogButtonType>> askToSaveTemplate();
