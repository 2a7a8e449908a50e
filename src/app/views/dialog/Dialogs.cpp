#include "Dialogs.h"

#include "AppTranslation.h"
#include "ImageEditPage.h"
#include "ImagePreviewPage.h"
#include "design/dialog/BWDialogHelper.h"
#include "design/dialog/BWOverlayService.h"

QStringList DialogTag::all()
{
    return {imageEdit, imagePreview, missingFont, update, titleBarMore, date, templateMore, templateTitle,
            templateMore, templateCustom, templateOpen, system, previewTemplate, previewTemplateSerial, dealImages,
            printing, login, mine, mineInfo, mineAbout, setPwd, setPwdSet, areaCheck, feedbackMore};
}

void dialogs_detail::showLoadingView(const QString &content)
{
    if (BWOverlayService *overlay = BWOverlayService::instance())
        overlay->showLoading(content.isEmpty() ? translate("dialog_waiting") : content);
}

void dialogs_detail::closeLoadingView()
{
    // A plain dismiss closes the most recent pop-up when no loading view shows: never another's.
    BWOverlayService *overlay = BWOverlayService::instance();
    if (overlay && overlay->loadingShowing())
        overlay->dismiss();
}

void showTemplateMoreDialog(QWidget *target, bool fromOpenDialog, std::function<void()> onDismiss,
                            std::shared_ptr<TemplateBean> record, TemplateMoreOptions options)
{
    BWAttachOptions attach;
    attach.onDismiss = std::move(onDismiss);
    attach.tag = DialogTag::templateMore;
    BWDialogHelper::showAttach<QVariant>(target, new TemplateMoreDialog(std::move(record), fromOpenDialog, options),
                                         Qt::AlignCenter, std::move(attach));
}

void dismissTemplateMoreDialog()
{
    BWDialogHelper::dismiss({}, DialogTag::templateMore);
}

QFuture<std::optional<ImageEditInfo>> showImageEditDialog(const ImageEditBean &bean)
{
    return BWDialogHelper::showCenterDialog<ImageEditInfo>(new ImageEditPage(bean), true, DialogTag::imageEdit);
}

void dismissImageEditDialog(const ImageEditInfo &info)
{
    BWDialogHelper::dismissWith(info, DialogTag::imageEdit);
}

void showImagePreviewDialog(std::shared_ptr<ImagePreviewBean> bean)
{
    BWDialogHelper::showCenterDialog<QVariant>(new ImagePreviewPage(std::move(bean)), true, DialogTag::imagePreview);
}
