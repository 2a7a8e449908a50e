/*
 * Shows the signed-in user and leads on to the profile or to signing out. Both menu rows call
 * static functions, since the pop-up is closed before their work goes on and nothing later may
 * depend on it. Signing out runs as a chain of callbacks: close the pop-up, settle changed tabs,
 * ask, end the sign-in, then close the tabs, clear the local data, announce the change and open
 * the sign-in dialog. A refusal at any of the first questions, or a failed sign-out, ends the
 * chain with the local data untouched.
 */
#include "MineInfoDialog.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "AppTranslation.h"
#include "CacheDBUtil.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "MainLogic.h"
#include "UserUtil.h"
#include "design/BWButton.h"
#include "design/BWCircleBorder.h"
#include "design/BWNetworkImage.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"
#include "design/dialog/BWDialogHelper.h"
#include "theme/AppTheme.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <functional>

namespace {

BWButton *menuRow(const QString &icon, const QString &text, std::function<void()> onPressed, QWidget *parent)
{
    BWButtonOptions options;
    options.onPressed = std::move(onPressed);
    options.height = 40;
    options.icon = assetPixmap(mipmap(icon)).scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    options.spacing = 13;
    options.text = text;
    options.textStyle = BWTextStyle{14};
    options.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    options.contentPadding = QMargins(18, 0, 18, 0);
    options.radius = 8;
    options.hoverColor = QColor::fromRgba(0xFFF5F5F6);
    options.cursor = Qt::PointingHandCursor;
    return new BWButton(std::move(options), parent);
}

// Runs `then` once the pop-up has gone: the next dialog opens after it.
void afterPopup(std::function<void()> then)
{
    dismissMineDialog();
    // The application object is the context, not the pop-up, because the callback has to outlive
    // the pop-up it waits for.
    BWDialogHelper::afterClosed(QCoreApplication::instance(), std::move(then));
}

// Picks the question by what signing out would cost, then acts only on the positive button. The
// count is taken when the question is built, so it must come after the changed tabs have been
// settled.
void confirmSignOut()
{
    const bool guest = UserUtil::isGuestLogin();
    // Templates saved while signed out and not yet in the cloud exist nowhere else: say so.
    const qint64 unsent = guest ? 0 : CacheDBUtil::countDeletablePendingUploads();
    // A guest gets the guest text whatever else holds. An account with 3 templates still to upload
    // gets the text with "3" filled in, and one with none gets the plain question.
    const QString message = guest        ? translate("dialog_sign_out_guest")
                            : unsent > 0 ? translate(QStringLiteral("dialog_sign_out_unsent"), {QString::number(unsent)})
                                         : translate("dialog_sign_out");
    BWMessageAlertOptions options;
    options.negativeText = translate("generic_cancel");
    options.warning = true;
    BWDialogHelper::showMessageAlertDialog(message, translate("generic_sign_out"), translate("generic_tip"), options)
        .then(QCoreApplication::instance(), [](std::optional<BWDialogButtonType> button) {
            // An answer without a value also differs from `positive`, so closing the question
            // without a button counts as cancelling.
            if (button != BWDialogButtonType::positive)
                return;
            // Read before signOut() and carried into its callback, because by then the sign-in it
            // describes has ended.
            const bool guest = UserUtil::isGuestLogin();
            // The credential store answers first: while it keeps the token the user stays signed
            // in, so the tabs and the local data stay too.
            UserUtil::signOut([guest](bool signedOut) {
                if (!signedOut) {
                    BWDialogHelper::showToast(translate("failure_sign_out"));
                    return;
                }
                // The tabs close before their stored templates are deleted, and the event goes out
                // only after the cached profile was cleared, so that listeners don't find the old
                // user there.
                MainLogic::closedAllTemplate();
                const bool cleared = MineInfoDialog::clearData(guest);
                eventBus().fire(UserChangeEvent{});
                showLoginDialog();
                // Data that could not be deleted doesn't undo the sign-out: the user is told,
                // after the sign-in dialog was asked for.
                if (!cleared)
                    BWDialogHelper::showToast(translate("failure_sign_out_clear"));
            });
        });
}

} // namespace

MineInfoDialog::MineInfoDialog(QWidget *parent)
    : QWidget(parent)
{
    setFixedWidth(dialogWidth);
    fillBackground(this, Qt::white);
    const UserBean &user = currentUser();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(0);

    auto *head = new QHBoxLayout;
    head->setSpacing(10);
    // One picture serves both while the avatar loads and when loading it fails.
    const QPixmap fallback = assetPixmap(mipmap(QStringLiteral("mine_user.png")));
    _avatar = new BWNetworkImage({.url = user.profile.avatar, .width = 48, .height = 48, .errorImage = fallback,
                                  .placeholder = fallback});
    _avatar->setFixedSize(48, 48);
    head->addWidget(new BWCircleBorder(_avatar, 2, 26, QColor::fromRgba(0xFFE4E7ED), Qt::white, this));
    auto *names = new QVBoxLayout;
    names->setSpacing(6);
    names->addStretch(1);
    // An empty nickname falls back to the account's name, so the line isn't left blank.
    _nickname = plainLabel(user.profile.nickname.isEmpty() ? user.name : user.profile.nickname,
                           BWTextStyle{16, QFont::DemiBold, BWPalette::color(BWPalette::bodyText)}, this);
    names->addWidget(_nickname);
    _accountNumber = plainLabel(translate("mine_VLID") + QStringLiteral("：") + user.id,
                                BWTextStyle{12, QFont::Normal, QColor::fromRgba(0xFF919191)}, this);
    names->addWidget(_accountNumber);
    names->addStretch(1);
    head->addLayout(names, 1);
    column->addLayout(head);

    column->addSpacing(20);
    _info = menuRow(QStringLiteral("mine_info.png"), translate("mine_info"), &MineInfoDialog::onInfo, this);
    column->addWidget(_info);
    column->addSpacing(10);
    auto *line = new QWidget(this);
    line->setFixedHeight(1);
    fillBackground(line, QColor::fromRgba(0xFFEEEEEE));
    column->addWidget(line);
    column->addSpacing(10);
    _logout = menuRow(QStringLiteral("mine_login_out.png"), translate("generic_sign_out"), &MineInfoDialog::onLogout, this);
    column->addWidget(_logout);
}

void MineInfoDialog::onInfo()
{
    afterPopup(&showMineInfoDialog);
}

void MineInfoDialog::onLogout()
{
    // The changed tabs are settled before the question, since agreeing closes them all. Without a
    // main window logic there are no tabs to settle, and the question comes at once; if settling
    // is broken off, nothing more happens and the user stays signed in.
    afterPopup([] {
        MainLogic *logic = MainLogic::of();
        if (!logic) {
            confirmSignOut();
            return;
        }
        logic->settleChangedTabs([](bool settled) {
            if (settled)
                confirmSignOut();
        });
    });
}

// A guest's templates stay on the disk; only the cached profile goes. For an account the result is
// true only if the profile and both template folders were cleared.
bool MineInfoDialog::clearData(bool guest)
{
    bool cleared = CacheUtil::setUserData(std::nullopt);
    if (!guest) {
        // Both folders are tried even when the first refused.
        cleared = CacheDBUtil::deleteTemplates() && cleared;
        // The call stands left of `&&` on purpose: written as `cleared && ...` it would be skipped
        // once an earlier step had failed.
        cleared = CacheDBUtil::deleteTemplates(true) && cleared;
    }
    return cleared;
}
