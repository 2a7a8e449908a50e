/*
 * Lays out the offer of a new version, answers a version check the user started and paints the
 * picture behind the offer. The constructor decides once, from the forced flag, whether a later
 * button shows and whether the update button closes the dialog. The action bar does not close the
 * dialog by itself, so its two callbacks do so where it is wanted.
 */
#include "UpdateDialog.h"

#include "AppTranslation.h"
#include "AppUtil.h"
#include "Dialogs.h"
#include "LaunchUtil.h"
#include "design/BWTextStyle.h"
#include "design/dialog/BWDialogActionBar.h"
#include "design/dialog/BWDialogHelper.h"
#include "theme/AppTheme.h"

#include <QLabel>
#include <QPixmap>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

UpdateDialog::UpdateDialog(const QString &version, const QString &content, bool forced, QWidget *parent)
    : QWidget(parent)
    , _forced(forced)
    , _background(assetPixmap(mipmap(QStringLiteral("app_update_bg.png"))))
{
    setFixedWidth(dialogWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 38, 32, 25);
    column->setSpacing(0);
    column->addWidget(plainLabel(translate("dialog_new_version_found") + QStringLiteral(" V") + version,
                                 BWTextStyle{18, QFont::DemiBold}));
    column->addSpacing(10);
    column->addWidget(plainLabel(translate("mine_current_version") + QStringLiteral(" V") + AppUtil::appVersion(),
                                 BWTextStyle{12}));
    column->addSpacing(60);

    QLabel *notes = plainLabel(content, BWTextStyle{14});
    notes->setWordWrap(true);
    notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _notes = new QScrollArea;
    _notes->setFrameShape(QFrame::NoFrame);
    // The notes lie on the dialog's white, under the picture's fade.
    _notes->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    _notes->setWidgetResizable(true);
    _notes->setWidget(notes);
    // The bar always takes its 2 pixels, so the room for the text does not depend on the length of
    // the notes.
    _notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _notes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _notes->verticalScrollBar()->setFixedWidth(2);
    _notes->setMaximumHeight(200);
    // 440 less the two side margins of 32 and 6 for the scroll bar and a gap gives 370. The width
    // must be fixed before the next line, which computes the wrapped height from it.
    notes->setFixedWidth(dialogWidth - 64 - 6);
    // Notes that wrap to 90 pixels get a minimum of 90; notes of 500 get 200, which is also the
    // maximum, and scroll.
    _notes->setMinimumHeight(std::min(200, notes->heightForWidth(notes->width())));
    column->addWidget(_notes);
    column->addSpacing(24);

    BWDialogActions actions;
    actions.positiveText = translate("dialog_version_update_now");
    actions.negativeText = translate("dialog_version_update_late");
    actions.hideNegative = forced;
    actions.dismissAfterClick = false;
    // The flag is captured by value, so the callback does not touch the dialog object.
    actions.onPositive = [forced](QWidget *) {
        LaunchUtil::openMicrosoftStore();
        // A forced update stays over the application.
        if (!forced)
            dismissUpdateDialog();
    };
    actions.onNegative = [](QWidget *) { dismissUpdateDialog(); };
    _actionBar = new BWDialogActionBar(actions);
    column->addWidget(_actionBar);
}

void UpdateDialog::showCurrentVersionAlert()
{
    BWMessageAlertOptions options;
    options.hideNegative = true;
    BWDialogHelper::showMessageAlertDialog(translate("app_name") + QLatin1Char(' ') + translate("dialog_last_version"),
                                           translate("generic_i_known"), translate("generic_tip"), options);
}

void UpdateDialog::checkOnRequest()
{
    AppUtil::updateApp(false, false, nullptr, [](UpdateCheck check) {
        // Any other result shows nothing from this callback.
        if (check == UpdateCheck::failed)
            BWDialogHelper::showToast(translate("dialog_net_error"));
        else if (check == UpdateCheck::none)
            showCurrentVersionAlert();
    });
}

void UpdateDialog::paintEvent(QPaintEvent *)
{
    // Without a picture its width is 0, and the scaling below would divide by it.
    if (_background.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture fills the width and keeps its proportions: one of 880 by 400 is drawn 440 by 200
    // from the top edge.
    const QSizeF size(width(), double(width()) * _background.height() / _background.width());
    painter.drawPixmap(QRectF(QPointF(0, 0), size), _background, QRectF(_background.rect()));
}
