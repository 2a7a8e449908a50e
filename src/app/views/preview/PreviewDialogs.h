#pragma once
// The show and dismiss routines of the single print preview under its dialog tag.

#include "TemplateBean.h"

#include <QFuture>

// Opens the preview of `record` (the label rendered: "editCoverDataString" as shown,
// "printDataString" on white) as a centred dialog that a click outside does not close. The future
// completes when the dialog closes.
QFuture<void> showPreviewTemplateDialog(const TemplateBean &record);
void dismissPreviewTemplateDialog();
QString previewTemplateDialogTag();
