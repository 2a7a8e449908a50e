#pragma once
// The registry of the application's pop-ups: the fixed tag of every dialog kind, by which its
// dismiss routine closes it, and the loading helper that runs one operation under the loading
// view. Screens open their own dialogs through the routines of this registry; the ready-made
// alerts, inputs and pickers directly through BWDialogHelper.

#include "ImageEditBeans.h"
#include "TemplateBean.h"
#include "TemplateMoreDialog.h"
#include "design/BWLoadingResult.h"

#include <QFuture>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

// Two kinds share a tag only when they are never open together.
namespace DialogTag {
inline const QString imageEdit = QStringLiteral("ImageEdit");
inline const QString imagePreview = QStringLiteral("ImagePreview");
inline const QString missingFont = QStringLiteral("MissingFont");
inline const QString update = QStringLiteral("Update");
inline const QString titleBarMore = QStringLiteral("TitleBarMore");
inline const QString date = QStringLiteral("Date");
// The template item menu and the background colour pop-up of the new-template dialog.
inline const QString templateMore = QStringLiteral("TemplateMore");
inline const QString templateTitle = QStringLiteral("TemplateTitle");
inline const QString templateCustom = QStringLiteral("TemplateCustom");
inline const QString templateOpen = QStringLiteral("TemplateOpen");
inline const QString system = QStringLiteral("System");
inline const QString previewTemplate = QStringLiteral("PreviewTemplate");
inline const QString previewTemplateSerial = QStringLiteral("PreviewTemplateSerial");
inline const QString dealImages = QStringLiteral("DealImages");
inline const QString printing = QStringLiteral("Printing");
inline const QString login = QStringLiteral("Login");
inline const QString mine = QStringLiteral("Mine");
inline const QString mineInfo = QStringLiteral("MineInfo");
inline const QString mineAbout = QStringLiteral("MineAbout");
inline const QString setPwd = QStringLiteral("SetPwd");
inline const QString setPwdSet = QStringLiteral("SetPwdSet");
inline const QString areaCheck = QStringLiteral("AreaCheck");
inline const QString feedbackMore = QStringLiteral("FeedbackMore");

// Every tag, one entry per dialog kind ("TemplateMore" twice).
QStringList all();
} // namespace DialogTag

// The template item menu, attached to the centre of the cell's more button; `onDismiss` runs
// whenever it closes.
void showTemplateMoreDialog(QWidget *target, bool fromOpenDialog, std::function<void()> onDismiss,
                            std::shared_ptr<TemplateBean> record, TemplateMoreOptions options = {});
void dismissTemplateMoreDialog();
// The name input of a template: the new title, or nothing when cancelled. A changed title whose
// file exists in `folder` keeps the dialog open (no test with an empty folder).
QFuture<std::optional<QString>> showTemplateTitleDialog(const QString &folder, const QString &title,
                                                        const QString &dialogTitle = {});
void dismissTemplateTitleDialog(const QString &text);

// The crop editor over the picture: the cropped picture, or nothing when closed without finishing.
QFuture<std::optional<ImageEditInfo>> showImageEditDialog(const ImageEditBean &bean);
void dismissImageEditDialog(const ImageEditInfo &info);
// The preview of the pictures; the page shown is written back into the bean's index.
void showImagePreviewDialog(std::shared_ptr<ImagePreviewBean> bean);

namespace dialogs_detail {
void showLoadingView(const QString &content);
void closeLoadingView();
} // namespace dialogs_detail

// Shows the loading view with `content` (the text of "dialog_waiting" when empty), starts the
// operation, and closes the view once it ended, also when it failed: the failure then reaches the
// returned future unchanged. An operation that ends without a value gives an empty result.
template<typename T>
QFuture<BWLoadingResult<T>> showLoading(std::function<QFuture<T>()> operation, const QString &content = {})
{
    dialogs_detail::showLoadingView(content);
    QFuture<T> running;
    try {
        running = operation();
    } catch (...) {
        dialogs_detail::closeLoadingView();
        throw;
    }
    return running.then(QtFuture::Launch::Sync, [](QFuture<T> ended) {
        dialogs_detail::closeLoadingView();
        BWLoadingResult<T> result;
        if (ended.resultCount() > 0)
            result.value = ended.result();
        else
            ended.waitForFinished(); // rethrows a failure of the operation
        return result;
    });
}
