/*
 * Runs the edits behind the profile's links: a dialog asks for the new value, a ProfileChange
 * carries only the fields that change, and the rebuild callback redraws the views. A dismissed
 * dialog answers with an empty optional and ends the course without a request. Avatar, nickname
 * and industry are sent under the loading view and confirm success with a toast; gender and
 * birthday are sent without it. The account's settings are held apart from the profile, and
 * _settingsLoaded decides whether a password dialog may open.
 */
#include "MineInfoUtil.h"

#include "AppTranslation.h"
#include "AppUtil.h"
#include "ContextGuard.h"
#include "Dialogs.h"
#include "LoadingAnswer.h"
#include "NetClient.h"
#include "PickUtil.h"
#include "PickedPicture.h"
#include "RequestUploadClient.h"
#include "ServiceApi.h"
#include "TimeUtil.h"
#include "UserUtil.h"
#include "WhenAnswered.h"
#include "design/dialog/BWDialogHelper.h"
#include "image/PictureLimits.h"
#include "theme/AppTheme.h"


namespace {

// Collects the texts that the gender and industry pickers share. An empty `selected` means that no
// entry matches the held profile.
BWSinglePickerOptions centredPicker(const char *title, std::optional<int> selected)
{
    BWSinglePickerOptions options;
    options.title = translate(title);
    options.hint = translate("hint_choose");
    options.positiveText = translate("generic_sure");
    options.negativeText = translate("generic_cancel");
    options.selectedIndex = selected;
    return options;
}

} // namespace

MineInfoUtil::MineInfoUtil(QObject *parent)
    : QObject(parent)
    , _genders(MenuBean::genderMenu())
{
}

void MineInfoUtil::loadData()
{
    loadSettingData();
}

void MineInfoUtil::loadSettingData()
{
    netClient().send<UserSetBean>(ServiceApi::userSetting(), &UserSetBean::fromJson, this,
                                  [this](std::optional<UserSetBean> settings) {
                                      // A failure leaves the flag as it is too, so after a
                                      // password dialog the link stays disabled until a later load
                                      // succeeds.
                                      if (!settings)
                                          return;
                                      // Settings and flag are both set before the redraw, which
                                      // reads them.
                                      _settings = *settings;
                                      _settingsLoaded = true;
                                      rebuild();
                                  });
}

// A chain in which each step starts from the answer of the one before: pick a file, read it within
// the size limit, crop it, upload it. An empty result in the first three ends the chain.
void MineInfoUtil::onAvatar()
{
    PickUtil::pickImage(this, [this](std::optional<QString> path) {
        std::optional<PickedPicture> picture = PickedPicture::read(path, PictureLimits::maxPictureBytes);
        if (!picture)
            return;
        ImageEditBean bean;
        bean.bytes = std::move(picture->bytes);
        // Equal width and height let the round crop touch all four sides.
        bean.aspectRatio = 1.0;
        bean.cropShape = ImageEditBean::circleShape;
        whenAnswered(showImageEditDialog(bean), *this, [this](std::optional<ImageEditInfo> edited) {
            if (!edited)
                return;
            // The task holds the bytes itself, because `edited` ends with this callback while the
            // upload is answered later.
            underLoadingView([this, picture = edited->bytes](std::function<void(bool)> done) { uploadAvatar(picture, std::move(done)); },
                              whileOpen([this](bool changed) {
                                  if (!changed)
                                      return;
                                  BWDialogHelper::showToast(translate("success_upload"));
                                  rebuild();
                              }));
        });
    });
}

void MineInfoUtil::uploadAvatar(const QByteArray &bytes, std::function<void(bool)> done)
{
    // The upload only yields an address; a second request makes it the avatar. An empty address
    // answers false and skips that request, otherwise `done` is handed on to the profile change.
    RequestUploadClient::uploadFileData(bytes, QStringLiteral("avatar.png"), nullptr, [done = std::move(done)](const QString &address) {
        if (address.isEmpty()) {
            done(false);
            return;
        }
        ProfileChange change;
        change.avatar = address;
        UserUtil::modifyUserProfile(change, nullptr, done);
    });
}

void MineInfoUtil::onNick()
{
    const QFuture<std::optional<QString>> entered = BWDialogHelper::showInputAlertDialog(
        translate("hint_nick"), 16, translate("generic_cancel"), translate("generic_sure"), currentUser().profile.nickname,
        translate("mine_nick"));
    whenAnswered(entered, *this, [this](std::optional<QString> text) {
        if (!text)
            return;
        ProfileChange change;
        change.nickname = *text;
        // The task captures only the change and does not need the dialog. The answer uses `this`,
        // so it goes through whileOpen().
        underLoadingView(
            [change](std::function<void(bool)> done) { UserUtil::modifyUserProfile(change, nullptr, std::move(done)); },
            whileOpen([this](bool changed) {
                if (!changed)
                    return;
                BWDialogHelper::showToast(translate("success_change"));
                rebuild();
            }));
    });
}

void MineInfoUtil::onGender()
{
    std::optional<int> selected;
    // Finds the entry to preselect by its value, not its caption, which depends on the language.
    // Without a match `selected` stays empty.
    for (int index = 0; index < _genders.size(); ++index) {
        if (_genders[index].value == currentUser().profile.gender)
            selected = index;
    }
    const QFuture<std::optional<MenuBean>> picked = BWDialogHelper::showSinglePickerDialog<MenuBean>(
        &MenuBean::caption, _genders, centredPicker("mine_gender", selected));
    whenAnswered(picked, *this, [this](std::optional<MenuBean> chosen) {
        if (!chosen)
            return;
        ProfileChange change;
        change.gender = chosen->value;
        // The result is ignored: the redraw reads the held user, whichever answer came.
        UserUtil::modifyUserProfile(change, this, [this](bool) { rebuild(); });
    });
}

void MineInfoUtil::onDate()
{
    DateDialogOptions options;
    options.selectedTime = currentUser().profile.birthday;
    whenAnswered(showDateDialog(options), *this, [this](std::optional<DateDialogResult> chosen) {
        // There is no date to send when the dialog was dismissed or when its start date is
        // invalid.
        if (!chosen || !chosen->start.isValid())
            return;
        ProfileChange change;
        // The formatter is given a date with a time, so the chosen day is turned into its first
        // moment.
        change.birthday = TimeUtil::date_time_yyyy_MM_dd(chosen->start.startOfDay());
        UserUtil::modifyUserProfile(change, this, [this](bool) { rebuild(); });
    });
}

// Calls `then` on both paths. The loader's callback carries no result, so done(true) means
// finished, not succeeded, and `then` must check the list itself.
void MineInfoUtil::whenLoaded(bool fresh, std::function<void(std::function<void()>)> load, std::function<void()> then)
{
    if (fresh) {
        // Here `then` runs before whenLoaded() returns. On the other path it runs later and only
        // if the dialog is still open.
        then();
        return;
    }
    underLoadingView([load = std::move(load)](std::function<void(bool)> done) { load([done] { done(true); }); },
                     whileOpen([then = std::move(then)](bool) { then(); }));
}

void MineInfoUtil::onArea()
{
    whenLoaded(AppUtil::isFresh(RemoteList::areas), [](std::function<void()> done) { AppUtil::loadAllArea(nullptr, std::move(done)); },
               [this] {
                   // The list can still be empty after loading, and then there is nothing to
                   // choose from.
                   if (AppUtil::all_area().isEmpty()) {
                       BWDialogHelper::showToast(translate("empty_data"));
                       return;
                   }
                   whenAnswered(showAreaCheckDialog(), *this, [this](std::optional<bool> saved) {
                       if (saved)
                           rebuild();
                   });
               });
}

void MineInfoUtil::onTrade()
{
    whenLoaded(
        AppUtil::isFresh(RemoteList::classifications),
        [](std::function<void()> done) { AppUtil::loadClassifications(nullptr, std::move(done)); },
        [this] {
            if (AppUtil::classification_structures().isEmpty()) {
                BWDialogHelper::showToast(translate("empty_classification"));
                return;
            }
            // The list is held once, so the index found below and the entries given to the picker
            // belong together.
            const QList<ClassificationBean> industries = AppUtil::all_industry();
            const QString current = currentUser().profile.industry_id;
            std::optional<int> selected;
            // An account without an industry skips the loop, so nothing is preselected. With the
            // ids 3, 7 and 9 and a held 7, `selected` becomes 1.
            for (int index = 0; !current.isEmpty() && index < industries.size(); ++index) {
                if (industries[index].id == current) {
                    selected = index;
                    break;
                }
            }
            const QFuture<std::optional<ClassificationBean>> picked =
                BWDialogHelper::showSinglePickerDialog<ClassificationBean>(&ClassificationBean::name, industries,
                                                                           centredPicker("mine_industry", selected));
            whenAnswered(picked, *this, [this](std::optional<ClassificationBean> chosen) {
                if (!chosen)
                    return;
                ProfileChange change;
                // Id and name are taken from the same entry so that they change together.
                change.industry_id = chosen->id;
                change.industry_name = chosen->name;
                underLoadingView(
                    [change](std::function<void(bool)> done) {
                        UserUtil::modifyUserProfile(change, nullptr, std::move(done));
                    },
                    whileOpen([this](bool changed) {
                        if (!changed)
                            return;
                        BWDialogHelper::showToast(translate("success_change"));
                        rebuild();
                    }));
            });
        });
}

void MineInfoUtil::onPwd()
{
    // Without the service's word that no password is set, the first-password dialog must not open.
    if (!_settingsLoaded)
        return;
    QFuture<std::optional<bool>> answer = _settings.has_password ? showSetPwdDialog(_settings) : showSetPwdSetDialog();
    whenAnswered(answer, *this, [this](std::optional<bool> result) {
        if (!result)
            return;
        // The password may have changed, so the held settings no longer count. The order matters:
        // the flag drops first, the redraw then disables the link, and the answer of the new
        // request enables it again.
        _settingsLoaded = false;
        rebuild();
        loadSettingData();
    });
}

void MineInfoUtil::onCopyId()
{
    copyClipboard(currentUser().id);
    BWDialogHelper::showToast(translate("success_copy"));
}

std::function<void(bool)> MineInfoUtil::whileOpen(std::function<void(bool)> done) const
{
    // This object is the guard, so an answer that comes after the dialog is gone does not reach
    // the captured `this`.
    return guardedBy(this, std::move(done));
}

void MineInfoUtil::rebuild()
{
    // Empty until setRebuild() was called, and calling an empty std::function throws.
    if (_rebuild)
        _rebuild();
}
