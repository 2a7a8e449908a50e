#include "Dialogs.h"

#include "AppTranslation.h"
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
