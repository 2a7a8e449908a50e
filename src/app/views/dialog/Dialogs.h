#pragma once
// The registry of the application's pop-ups: the fixed tag of every dialog kind, by which its
// dismiss routine closes it, and the loading helper that runs one operation under the loading
// view. Screens open their own dialogs through the routines of this registry; the ready-made
// alerts, inputs and pickers directly through BWDialogHelper.

#include "DateDialogResult.h"
#include "DealImagesDialog.h"
#include "ImageEditBeans.h"
#include "MissingFontDialogResult.h"
#include "PreviewTemplatePage.h"
#include "PreviewTemplateSerialPage.h"
#include "PrintingDialog.h"
#include "TemplateBean.h"
#include "TemplateMoreDialog.h"
#include "design/BWLoadingResult.h"

#include <QCoreApplication>
#include <QDate>

#include <QFuture>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class LvFontFamily;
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
// The print previews' screens name their own tags.
inline const QString previewTemplate = PreviewTemplatePage::tag();
inline const QString previewTemplateSerial = PreviewTemplateSerialPage::tag();
inline const QString dealImages = DealImagesDialog::tag();
inline const QString printing = PrintingDialog::tag();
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
// The name input of a template: the new title without spaces at its ends, or nothing when
// cancelled. A blank name, or a changed title whose file exists in `folder`, keeps the dialog open
// (no clash test with an empty folder).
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
// returned future unchanged. An operation that ends without a value gives an empty result. The view
// closes, and the returned future finishes, on the interface thread, also after an operation that
// ended on a worker; at once when the operation ended there.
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
    return running.then(QCoreApplication::instance(), [](QFuture<T> ended) {
        dialogs_detail::closeLoadingView();
        BWLoadingResult<T> result;
        if (ended.resultCount() > 0)
            result.value = ended.result();
        else
            ended.waitForFinished(); // rethrows a failure of the operation
        return result;
    });
}

// The language page, centred; a click on the mask closes it.
void showSystemDialog();
void dismissSystemDialog();

// Asks whether to download the fonts, then downloads them one after the other; the mask does not
// close it. Nothing when it was closed otherwise than by its buttons. A second one stacks over the
// first, and each closes only itself.
QFuture<std::optional<MissingFontDialogResult>> showMissingFontDialog(QList<std::shared_ptr<LvFontFamily>> fonts);
// Closes the missing font dialog that holds `dialog`.
void dismissMissingFontDialog(const QWidget *dialog, MissingFontDialogResult result);

// The reference of the editor's keyboard shortcuts, in the current language.
void showShortcutKeyDialog();

// Offers `version` with its release notes; a version equal to the application's opens no dialog
// and, with `sayWhenCurrent`, tells the user the application is up to date. A forced offer stays
// open until the program ends.
void showUpdateDialog(const QString &content, bool forced, bool sayWhenCurrent, const QString &version);
void dismissUpdateDialog();

// The title bar's menu, below right of its button.
void showTitleBarMoreDialog(QWidget *target);
void dismissTitleBarMoreDialog();

// The home tab's unit picker at the right of `target`: a different unit is stored and announced.
void showUnitDialog(QWidget *target);

struct DateDialogOptions
{
    bool single = true;
    // Texts the standard date parser reads ("yyyy-MM-dd"); one that does not parse is no date.
    QString startTime;
    QString endTime;
    QString selectedTime;
    // With a target the calendar opens attached below right of it, without selectedTime.
    QWidget *targetContext = nullptr;
    bool usePenetrate = false;
    std::function<void()> onDismiss;
};
QFuture<std::optional<DateDialogResult>> showDateDialog(DateDialogOptions options);
void dismissDateDialog(const DateDialogResult &value);

// The sign-in dialog: true once it closed itself after a sign-in, a password reset, or the first
// password set or skipped; nothing when its close icon closed it. The mask does not close it. While
// it shows, a second request opens no second dialog and is answered with the open one's result.
QFuture<std::optional<bool>> showLoginDialog();
void dismissLoginDialog();

struct UserSetBean;
// The password change of the signed-in account with a password, by a code sent to the account's
// phone number or e-mail address as `settings` (the loaded account settings) give them; the
// switch between the two shows only when the account has both. Answers nothing in every case.
QFuture<std::optional<bool>> showSetPwdDialog(const UserSetBean &settings);
void dismissSetPwdDialog();
// The first password of the signed-in account without one: true once it is set, else nothing.
QFuture<std::optional<bool>> showSetPwdSetDialog();
void dismissSetPwdSetDialog();

// The new-template dialog, centred; the mask does not close it. With a record it edits that label's
// settings; the result is the record the dialog built, or nothing when it was closed.
QFuture<std::optional<TemplateBean>> showTemplateAddDialog(const std::optional<TemplateBean> &templateBean = {});
void dismissTemplateAddDialog(const TemplateBean &record);
// The colour chooser above `target`, starting from `color`; every change goes to `onChanged` at
// once (the colour and its text "AARRGGBB"), and a click outside closes it.
void showColorDialog(QWidget *target, const QColor &color, std::function<void(QColor, const QString &)> onChanged);

// The support contacts, centred without a tag; a click on the mask closes it.
void showCustomerServiceDialog();

// The open-template dialog: the cloud and the local lists; a click on the mask leaves it open.
void showTemplateOpenDialog();
void dismissTemplateOpenDialog();

// The about page, centred, tag "MineAbout"; a click on the mask closes it.
void showMineAboutDialog();
// The hidden choice of the service address (see MineHostChoice); closing it chooses nothing.
void showHostDialog();

class BWTextField;
struct ChatBean;

// The emoji picker below left of `target`, bound to `field`: each chosen emoji goes in at the caret
// and then runs `onEmoji`; it stays open until a click outside it, which runs `onDismiss`.
void showEmojiDialog(QWidget *target, BWTextField *field, std::function<void()> onEmoji,
                     std::function<void()> onDismiss = {});

// The menu of a feedback message below right of `target`.
void showFeedbackMoreDialog(QWidget *target, const ChatBean &message);
void dismissFeedbackMoreDialog();

// The account pop-up, at the left of the user card `card`.
void showMineDialog(QWidget *card);
void dismissMineDialog();
// The profile, centred; a click on the mask closes it.
void showMineInfoDialog();
void dismissMineInfoDialog();
// The area chooser: true after a saved choice, nothing when it closed otherwise. The mask does not
// close it.
QFuture<std::optional<bool>> showAreaCheckDialog();
void dismissAreaCheckDialog(std::optional<bool> result = std::nullopt);
