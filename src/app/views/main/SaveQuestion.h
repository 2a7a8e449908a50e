#pragma once
// The question a changed label asks before its tab goes, the same for the tab's own close and for
// the window's exit: "Save" saves the label, "Don't save" lets the tab go as it is, and a question
// dismissed without a button (its title bar's close button, the mask) answers nothing, so the tab
// stays. No button is named Cancel: a user who cancels expects nothing to be lost.
//
// It is asked on the tab it is about: the tab is selected first, also when its close button was
// pressed while another tab was shown, so "Don't save" never lets go of a label the user does not
// see.

#include "TemplateBean.h"
#include "design/dialog/BWDialogButtonType.h"

#include <QObject>

#include <functional>
#include <optional>

using SaveQuestionAnswer = std::function<void(std::optional<BWDialogButtonType>)>;

// Selects the tab holding `tabRecord` and, once the question before, if any, has gone from the
// window, asks over it. `answered` runs only while `context` lives.
void askToSaveTemplate(const TemplateBean &tabRecord, QObject &context, SaveQuestionAnswer answered);
