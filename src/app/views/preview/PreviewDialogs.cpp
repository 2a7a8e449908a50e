/*
 * Shows and dismisses the single template preview; both use one tag, so the dismissal finds the
 * dialog. The dialog's boolean answer is dropped, leaving only its completion.
 */
#include "PreviewDialogs.h"

#include "PreviewTemplatePage.h"
#include "design/dialog/BWDialogHelper.h"

QString previewTemplateDialogTag()
{
    return QStringLiteral("PreviewTemplate");
}

QFuture<void> showPreviewTemplateDialog(const TemplateBean &record)
{
    return BWDialogHelper::showCenterDialog<bool>(new PreviewTemplatePage(record), false, previewTemplateDialogTag())
        .then([](std::optional<bool>) {});
}

void dismissPreviewTemplateDialog()
{
    BWDialogHelper::dismiss({}, previewTemplateDialogTag());
}
