/*
 * Shows a menu with one row and carries a deletion through its steps: the menu is dismissed, the
 * question is asked, the request runs under the loading view, and success brings a toast and a
 * FeedbackDeleteEvent. The steps pass on only a copy of the message's id and continue on the
 * application object, so they do not depend on the menu still existing.
 */
#include "FeedbackMoreDialog.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "DialogInfoCell.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "FeedbackPromise.h"
#include "NetClient.h"
#include "ServiceApi.h"
#include "design/BWPalette.h"
#include "design/dialog/BWDialogHelper.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace {

QFuture<bool> removeMessage(const QString &id)
{
    const auto promise = feedbackPromise();
    // A missing response and a non-zero err both answer false.
    netClient().sendEnvelope(ServiceApi::feedbackRemove(id), nullptr, [promise](std::optional<NetResponse> response) {
        answer(promise, response && response->err == 0);
    });
    return promise->future();
}

void askAndDelete(const QString &id)
{
    BWMessageAlertOptions options;
    options.negativeText = translate("generic_cancel");
    options.warning = true;
    BWDialogHelper::showMessageAlertDialog(translate("dialog_feedback_delete_tip"), translate("generic_delete"),
                                           translate("dialog_feedback_delete"), options)
        .then(QCoreApplication::instance(), [id](std::optional<BWDialogButtonType> button) {
            // An empty optional compares unequal too, so nothing but the positive button goes on
            // to delete.
            if (button != BWDialogButtonType::positive)
                return;
            showLoading<bool>([id] {
                return removeMessage(id);
            }).then(QCoreApplication::instance(), [](const BWLoadingResult<bool> &result) {
                // A result without a value counts as a failure, and then neither toast nor event
                // follows.
                if (!result.value.value_or(false))
                    return;
                BWDialogHelper::showToast(translate("success_delete"));
                eventBus().fire(FeedbackDeleteEvent{});
            });
        });
}

} // namespace

FeedbackMoreDialog::FeedbackMoreDialog(const ChatBean &message, QWidget *parent)
    : QWidget(parent)
    , _id(message.id)
{
    setFixedWidth(menuWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(0);
    _delete = new DialogInfoCell(
        translate("generic_delete"), BWPalette::color(BWPalette::warning), [this] { onDelete(); }, this);
    column->addWidget(_delete);
}

void FeedbackMoreDialog::onDelete()
{
    // Copied before the dismissal, so that the later callback needs neither this dialog nor its
    // _id.
    const QString id = _id;
    dismissFeedbackMoreDialog();
    // The question opens once the menu has gone.
    BWDialogHelper::afterClosed(QCoreApplication::instance(), [id] { askAndDelete(id); });
}
