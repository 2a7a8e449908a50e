/*
 * Passes the data layer's requests on to the dialog helpers, the translation and the main page's
 * logic. It keeps no state of its own; the one answer that comes back later is the alert's,
 * through the callback it was given.
 */
#include "WindowAppHost.h"

#include "AppTranslation.h"
#include "Dialogs.h"
#include "MainLogic.h"
#include "TemplateFileError.h"
#include "design/dialog/BWDialogHelper.h"

void WindowAppHost::toast(const QString &text)
{
    BWDialogHelper::showToast(text);
}

void WindowAppHost::showLoading()
{
    dialogs_detail::showLoadingView({});
}

void WindowAppHost::hideLoading()
{
    dialogs_detail::closeLoadingView();
}

void WindowAppHost::showLoginDialog()
{
    ::showLoginDialog();
}

QString WindowAppHost::translate(const QString &key) const
{
    // The leading :: is needed: without it the name finds this method, which would call itself
    // without end.
    return ::translate(key);
}

void WindowAppHost::showAlert(const AlertRequest &request, std::function<void(bool)> answered)
{
    BWMessageAlertOptions options;
    options.negativeText = ::translate(request.negativeKey);
    // Answered on the window's thread once the alert closed; the alert outlives no window.
    BWDialogHelper::showMessageAlertDialog(::translate(request.textKey), ::translate(request.positiveKey),
                                           ::translate(request.titleKey), options)
        .then(QtFuture::Launch::Sync, [answered = std::move(answered)](std::optional<BWDialogButtonType> button) {
            // True for the positive button alone: the negative one, or an alert closed with no
            // button (an empty optional), answers false.
            answered(button == BWDialogButtonType::positive);
        });
}

void WindowAppHost::openTemplate(const TemplateBean &record)
{
    MainLogic::openTemplate(record);
}

void WindowAppHost::showUnopenedFile(const QString &path)
{
    TemplateFileError::showUnopened(path);
}

void WindowAppHost::showUpdateDialog(const QString &content, bool force, bool showCurrentNotice, const QString &version)
{
    ::showUpdateDialog(content, force, showCurrentNotice, version);
}
