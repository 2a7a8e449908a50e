/*
 * Holds what the user enters in the feedback form and carries out the form's actions. Handlers
 * change the state and then call updateUI(), which runs the view's rebuild callback. Sending goes
 * through onSend(), which checks the input, and sendData(), which uploads the pictures and submits
 * the form with their addresses. loadConfig() subscribes to user and language changes until
 * close() cancels that.
 */
#include "FeedbackSendUtil.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "AppUtil.h"
#include "Dialogs.h"
#include "FeedbackPictures.h"
#include "FeedbackPromise.h"
#include "NetClient.h"
#include "PrinterUtil.h"
#include "ServiceApi.h"
#include "UserUtil.h"
#include "WhenAnswered.h"
#include "design/BWTextEditingController.h"
#include "design/dialog/BWDialogHelper.h"

FeedbackSendUtil::FeedbackSendUtil(QObject *parent)
    : QObject(parent)
    , _content(new BWTextEditingController({}, this))
    , _contact(new BWTextEditingController({}, this))
{}

void FeedbackSendUtil::loadConfig()
{
    _subscriptions << eventBus().on<UserChangeEvent>(this, [this](const UserChangeEvent &) {
        // The contact is filled first because clearData() leaves it alone but ends with
        // updateUI(), so one redraw shows both changes.
        fillContact();
        clearData();
    });
    _subscriptions << eventBus().on<LanguageChangeEvent>(this, [this](const LanguageChangeEvent &) { updateUI(); });
}

void FeedbackSendUtil::close()
{
    for (EventSubscription &subscription : _subscriptions)
        subscription.cancel();
    _subscriptions.clear();
}

void FeedbackSendUtil::loadData()
{
    _types = MenuBean::feedbackKindMenu();
    // The menu must have at least one entry here; clearData() does allow for an empty list, since
    // a user change can reach it before loadData() has run.
    _selectedCode = _types.first().value;
    fillContact();
    updateUI();
}

// Overwrites whatever the field holds: the email if there is one, else pnumber, and nothing when
// signed out.
void FeedbackSendUtil::fillContact()
{
    if (!UserUtil::isLogin()) {
        _contact->clear();
        return;
    }
    const UserBean &user = currentUser();
    _contact->setText(user.email.isEmpty() ? user.pnumber : user.email);
}

void FeedbackSendUtil::updateUI()
{
    if (_rebuild)
        _rebuild();
}

void FeedbackSendUtil::clearData()
{
    _images.clear();
    _content->clear();
    _selectedIndex = 0;
    _selectedCode = _types.isEmpty() ? QString() : _types.first().value;
    updateUI();
}

// Index and code change together, as the view marks the tile by index while sendData() submits the
// code.
void FeedbackSendUtil::onType(int index)
{
    if (index < 0 || index >= _types.size())
        return;
    _selectedIndex = index;
    _selectedCode = _types[index].value;
    updateUI();
}

void FeedbackSendUtil::onEmoji(QWidget *button, BWTextField *field)
{
    showEmojiDialog(button, field, [this] { updateUI(); });
}

void FeedbackSendUtil::onAddImage()
{
    if (_images.size() >= maxImages)
        return;
    FeedbackPictures::pick(this, [this](const QByteArray &bytes) {
        // The count may have grown since the picker was opened: if two pictures became three
        // meanwhile, this one is dropped.
        if (_images.size() >= maxImages)
            return;
        _images << bytes;
        updateUI();
    });
}

void FeedbackSendUtil::onSeeImage(int index)
{
    if (index < 0 || index >= _images.size())
        return;
    auto bean = std::make_shared<ImagePreviewBean>();
    bean->index = index;
    for (const QByteArray &image : _images)
        bean->images << QVariant(image);
    showImagePreviewDialog(bean);
}

void FeedbackSendUtil::onDeleteImage(int index)
{
    if (index < 0 || index >= _images.size())
        return;
    _images.removeAt(index);
    updateUI();
}

void FeedbackSendUtil::onSend()
{
    // Spaces at the ends do not count: nine letters between blanks are refused, ten pass.
    // sendData() still sends the text untrimmed.
    if (_content->text().trimmed().size() < minContentLength) {
        BWDialogHelper::showToast(translate("hint_feedback"));
        return;
    }
    if (_contact->text().isEmpty()) {
        BWDialogHelper::showToast(translate("hint_contact"));
        return;
    }
    whenAnswered(showLoading<bool>([this] { return sendData(); }), *this, [this](const BWLoadingResult<bool> &result) {
        // A missing value counts as not sent. The form then keeps its contents, so the user can
        // submit again.
        if (!result.value.value_or(false))
            return;
        BWDialogHelper::showToast(translate("success_feedback"));
        eventBus().fire(FeedbackRefreshEvent{});
        clearData();
    });
}

QFuture<bool> FeedbackSendUtil::sendData()
{
    // The promise is captured by copy in finish, because the answers can come after this function
    // has returned.
    const auto promise = feedbackPromise();
    const auto finish = [promise](bool sent) { answer(promise, sent); };
    // What is sent is what the form held when the user pressed the button.
    const QString type = _selectedCode;
    const QString content = _content->text();
    const QString contact = _contact->text();
    // No addresses means the upload failed: the future gets false and the form is not submitted.
    FeedbackPictures::upload(_images, this, [this, finish, type, content, contact](std::optional<QStringList> addresses) {
        if (!addresses) {
            finish(false);
            return;
        }
        const ServiceRequest request = ServiceApi::feedbackSubmit(type, AppUtil::appVersion(), AppUtil::deviceInfo(),
                                                                  content, contact, *addresses,
                                                                  PrinterUtil::currentPrinter());
        netClient().sendEnvelope(request, this, [finish](std::optional<NetResponse> response) {
            // Both a missing response and a nonzero err give false.
            finish(response && response->err == 0);
        });
    });
    return promise->future();
}
