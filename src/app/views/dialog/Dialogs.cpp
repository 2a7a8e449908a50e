/*
 * Builds the application's pop-ups and hands them to BWDialogHelper, centred or attached to a
 * target widget. The tag given at opening is what the matching dismiss routine uses to find the
 * pop-up, so both must name the same one; the missing font dialog is found by its widget instead.
 * Where a dismiss routine passes a value, it has the type named in the show call, and it becomes
 * the answer of the returned future. The loading view goes straight to BWOverlayService.
 */
#include "Dialogs.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "AppTranslation.h"
#include "AppUtil.h"
#include "AreaCheckPage.h"
#include "CustomerServiceDialog.h"
#include "DateDialog.h"
#include "EmojiPicker.h"
#include "EventBus.h"
#include "FeedbackMoreDialog.h"
#include "ImageEditPage.h"
#include "ImagePreviewPage.h"
#include "LoginPage.h"
#include "MineAboutPage.h"
#include "MineHostChoice.h"
#include "MineInfoDialog.h"
#include "MineInfoPage.h"
#include "MissingFontDialog.h"
#include "SetPwdPage.h"
#include "SetPwdSetPage.h"
#include "ShortcutKeyDialog.h"
#include "SystemPage.h"
#include "TemplateCustomPage.h"
#include "TemplateOpenPage.h"
#include "TitleBarMoreDialog.h"
#include "UpdateDialog.h"
#include "design/dialog/BWDialogHelper.h"
#include "design/dialog/BWOverlayService.h"
#include "pickers/LabelColorPicker.h"

QStringList DialogTag::all()
{
    // The list is kept by hand, so a new tag needs its entry here as well. Pop-ups opened without
    // a tag, such as the shortcut reference and the emoji picker, have none.
    return {imageEdit, imagePreview, missingFont, update, titleBarMore, date, templateMore, templateTitle,
            templateMore, templateCustom, templateOpen, system, previewTemplate, previewTemplateSerial, dealImages,
            printing, login, mine, mineInfo, mineAbout, setPwd, setPwdSet, areaCheck, feedbackMore};
}

void dialogs_detail::showLoadingView(const QString &content)
{
    // Without an overlay service nothing is shown, and showLoading still runs its operation.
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

void showSystemDialog()
{
    // The second argument says whether a click on the mask closes the dialog. The function itself
    // is passed for the page to call; it is not called here.
    BWDialogHelper::showCenterDialog<QVariant>(new SystemPage(&SystemUtil::openEditors), true, DialogTag::system);
}

void dismissSystemDialog()
{
    BWDialogHelper::dismiss({}, DialogTag::system);
}

QFuture<std::optional<MissingFontDialogResult>> showMissingFontDialog(QList<std::shared_ptr<LvFontFamily>> fonts)
{
    // Each editor tab that opens a document may ask at once: the dialogs stack, each answering its tab.
    return BWDialogHelper::showCenterDialog<MissingFontDialogResult>(new MissingFontDialog(std::move(fonts)), false,
                                                                     DialogTag::missingFont,
                                                                     BWOverlayService::SameTag::stacks);
}

void dismissMissingFontDialog(const QWidget *dialog, MissingFontDialogResult result)
{
    // Several of these dialogs can be open under one tag, so the tag could not tell which one to
    // close.
    BWDialogHelper::dismissViewWith(result, dialog);
}

void showShortcutKeyDialog()
{
    BWDialogHelper::showCenterDialog<QVariant>(new ShortcutKeyDialog);
}

void showUpdateDialog(const QString &content, bool forced, bool sayWhenCurrent, const QString &version)
{
    // The text passes through VersionBean's reader, so the comparison and the dialog both use the
    // version as that bean holds it.
    const QString offered = VersionBean::fromJson(Json{{"version", version.toStdString()}}).version;
    // Only equality stops the offer. A version that compares lower is offered just like a higher
    // one, so the caller decides beforehand whether an offer is due.
    if (AppUtil::compareVersions(offered, AppUtil::appVersion()) == 0) {
        if (sayWhenCurrent)
            UpdateDialog::showCurrentVersionAlert();
        return;
    }
    // A forced offer turns off closing by the mask, hence the negation.
    BWDialogHelper::showCenterDialog<QVariant>(new UpdateDialog(offered, content, forced), !forced, DialogTag::update);
}

void dismissUpdateDialog()
{
    BWDialogHelper::dismiss({}, DialogTag::update);
}

void showTitleBarMoreDialog(QWidget *target)
{
    BWAttachOptions options;
    options.tag = DialogTag::titleBarMore;
    // A sub-menu still open goes with the menu, however the menu closed.
    options.onDismiss = [] { BWDialogHelper::dismiss({}, TitleBarMoreDialog::subMenuTag()); };
    BWDialogHelper::showAttach<QVariant>(target, new TitleBarMoreDialog, Qt::AlignRight | Qt::AlignBottom,
                                         std::move(options));
}

void dismissTitleBarMoreDialog()
{
    // The sub-menu has a tag of its own and is closed before the menu it belongs to. The menu's
    // onDismiss then asks for the sub-menu's tag again, so this relies on the repeat having no
    // effect.
    BWDialogHelper::dismiss({}, TitleBarMoreDialog::subMenuTag());
    BWDialogHelper::dismiss({}, DialogTag::titleBarMore);
}

void showUnitDialog(QWidget *target)
{
    // The order here is the order of the picker's rows, and selectedIndex counts in it: 0 for mm,
    // 1 for inch.
    const QList<UnitType> units{UnitType::mm, UnitType::inch};
    const UnitType current = CacheUtil::getUnit();
    BWSinglePickerOptions options;
    options.targetContext = target;
    options.alignment = Qt::AlignRight | Qt::AlignVCenter;
    options.maxWidth = 130;
    options.selectedIndex = int(units.indexOf(current));
    options.title = translate("mine_change_unit");
    options.hint = translate("mine_change_unit");
    options.positiveText = translate("generic_sure");
    options.negativeText = translate("generic_cancel");
    // The unit is captured as it was when the picker opened, and the answer is compared with that.
    // Sync runs the continuation directly where the picker's future finishes.
    BWDialogHelper::showSinglePickerDialog<UnitType>(&unitTypeName, units, options)
        .then(QtFuture::Launch::Sync, [current](std::optional<UnitType> chosen) {
            // Cancelling and confirming the unit already in use both end here, so nothing is
            // stored and no event goes out.
            if (!chosen || *chosen == current)
                return;
            // Stored before the event is fired, so that a listener asking CacheUtil for the unit
            // gets the new one.
            CacheUtil::setUnit(*chosen);
            eventBus().fire(UnitChangeEvent{});
        });
}

QFuture<std::optional<DateDialogResult>> showDateDialog(DateDialogOptions options)
{
    // Without a target the calendar is centred and a click on the mask closes it. usePenetrate and
    // onDismiss are passed on only in the attached form below.
    if (!options.targetContext) {
        return BWDialogHelper::showCenterDialog<DateDialogResult>(
            new DateDialog(options.single, options.startTime, options.endTime, options.selectedTime), true,
            DialogTag::date);
    }
    BWAttachOptions attach;
    attach.tag = DialogTag::date;
    attach.usePenetrate = options.usePenetrate;
    attach.onDismiss = std::move(options.onDismiss);
    return BWDialogHelper::showAttach<DateDialogResult>(
        options.targetContext, new DateDialog(options.single, options.startTime, options.endTime, QString()),
        Qt::AlignRight | Qt::AlignBottom, std::move(attach));
}

void dismissDateDialog(const DateDialogResult &value)
{
    // The centred and the attached calendar share this tag, so one routine closes either.
    // DateDialog::choose calls it with the start never later than the end.
    BWDialogHelper::dismissWith(value, DialogTag::date);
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
    // The bean is shared, not copied: a caller that keeps its own pointer can read the index from
    // it after the preview has closed.
    BWDialogHelper::showCenterDialog<QVariant>(new ImagePreviewPage(std::move(bean)), true, DialogTag::imagePreview);
}

QFuture<std::optional<bool>> showLoginDialog()
{
    // Kept between calls so that a request made while the dialog is open can be given the same
    // future.
    static QFuture<std::optional<bool>> open;
    BWOverlayService *overlay = BWOverlayService::instance();
    // The test asks the overlay, not the stored future. After the dialog has closed, the old
    // future is therefore not handed out again; the next request opens a new dialog and replaces
    // it.
    if (overlay && overlay->isShowing(DialogTag::login))
        return open;
    open = BWDialogHelper::showCenterDialog<bool>(new LoginPage, false, DialogTag::login);
    return open;
}

void dismissLoginDialog()
{
    BWDialogHelper::dismissWith(true, DialogTag::login);
}

QFuture<std::optional<bool>> showSetPwdDialog(const UserSetBean &settings)
{
    return BWDialogHelper::showCenterDialog<bool>(new SetPwdPage(settings), true, DialogTag::setPwd);
}

void dismissSetPwdDialog()
{
    // Passes no value, although the show routine's future is typed bool.
    BWDialogHelper::dismiss({}, DialogTag::setPwd);
}

QFuture<std::optional<bool>> showSetPwdSetDialog()
{
    return BWDialogHelper::showCenterDialog<bool>(new SetPwdSetPage, true, DialogTag::setPwdSet);
}

void dismissSetPwdSetDialog()
{
    // Unlike the password change, this one answers true, which lets the caller tell a password
    // that was set from a dialog that was merely closed.
    BWDialogHelper::dismissWith(true, DialogTag::setPwdSet);
}

QFuture<std::optional<TemplateBean>> showTemplateAddDialog(const std::optional<TemplateBean> &templateBean)
{
    return BWDialogHelper::showCenterDialog<TemplateBean>(new TemplateCustomPage(templateBean), false,
                                                          DialogTag::templateCustom);
}

void dismissTemplateAddDialog(const TemplateBean &record)
{
    // The value becomes the answer of showTemplateAddDialog; closing the dialog without this call
    // leaves that answer empty.
    BWDialogHelper::dismissWith(record, DialogTag::templateCustom);
}

void showColorDialog(QWidget *target, const QColor &color, std::function<void(QColor, const QString &)> onChanged)
{
    BWAttachOptions options;
    // The tag is shared with the template item menu, so dismissTemplateMoreDialog closes this
    // pop-up too.
    options.tag = DialogTag::templateMore;
    // The colours reach the caller through onChanged, which the picker takes over; the pop-up's
    // own result is not used.
    auto *picker = new LabelColorPicker(color, BWTextStyle{12, QFont::Normal, QColor::fromRgba(0xFF919191)},
                                        BWTextStyle{12}, std::move(onChanged));
    BWDialogHelper::showAttach<QVariant>(target, picker, Qt::AlignTop | Qt::AlignHCenter, std::move(options));
}

void showCustomerServiceDialog()
{
    BWDialogHelper::showCenterDialog<QVariant>(new CustomerServiceDialog);
}

void showTemplateOpenDialog()
{
    BWDialogHelper::showCenterDialog<QVariant>(new TemplateOpenPage, false, DialogTag::templateOpen);
}

void dismissTemplateOpenDialog()
{
    BWDialogHelper::dismiss({}, DialogTag::templateOpen);
}

void showMineAboutDialog()
{
    BWDialogHelper::showCenterDialog<QVariant>(new MineAboutPage, true, DialogTag::mineAbout);
}

void showHostDialog()
{
    // The picker answers with a row number, not an address. The list is fetched again to look that
    // number up, so addresses() must give the same order both times.
    BWDialogHelper::showSinglePickerIndex(MineHostChoice::addresses(), {})
        .then(QtFuture::Launch::Sync, [](std::optional<int> chosen) {
            // Row 0 is a valid choice: the test is whether there is an answer, not whether the
            // number is other than zero.
            if (chosen)
                MineHostChoice::choose(MineHostChoice::addresses().value(*chosen));
        });
}

void showEmojiDialog(QWidget *target, BWTextField *field, std::function<void()> onEmoji, std::function<void()> onDismiss)
{
    // No tag is set, so there is no dismiss routine for this pop-up here.
    BWAttachOptions attach;
    attach.onDismiss = std::move(onDismiss);
    BWDialogHelper::showAttach<QVariant>(target, new EmojiPicker(field, std::move(onEmoji)), Qt::AlignBottom | Qt::AlignLeft,
                                         std::move(attach));
}

void showFeedbackMoreDialog(QWidget *target, const ChatBean &message)
{
    BWAttachOptions attach;
    attach.tag = DialogTag::feedbackMore;
    BWDialogHelper::showAttach<QVariant>(target, new FeedbackMoreDialog(message), Qt::AlignBottom | Qt::AlignRight,
                                         std::move(attach));
}

void dismissFeedbackMoreDialog()
{
    BWDialogHelper::dismiss({}, DialogTag::feedbackMore);
}

void showMineDialog(QWidget *card)
{
    BWAttachOptions options;
    // The account pop-up and the profile have separate tags, so each dismiss routine names just
    // its own.
    options.tag = DialogTag::mine;
    BWDialogHelper::showAttach<QVariant>(card, new MineInfoDialog, Qt::AlignLeft | Qt::AlignVCenter, std::move(options));
}

void dismissMineDialog()
{
    BWDialogHelper::dismiss({}, DialogTag::mine);
}

void showMineInfoDialog()
{
    BWDialogHelper::showCenterDialog<QVariant>(new MineInfoPage, true, DialogTag::mineInfo);
}

void dismissMineInfoDialog()
{
    BWDialogHelper::dismiss({}, DialogTag::mineInfo);
}

QFuture<std::optional<bool>> showAreaCheckDialog()
{
    return BWDialogHelper::showCenterDialog<bool>(new AreaCheckPage, false, DialogTag::areaCheck);
}

void dismissAreaCheckDialog(std::optional<bool> result)
{
    // Tests whether a result is present, not whether it is true: false is passed on as the answer
    // false, and only an absent result closes the chooser without a value.
    if (result)
        BWDialogHelper::dismissWith(*result, DialogTag::areaCheck);
    else
        BWDialogHelper::dismiss({}, DialogTag::areaCheck);
}
