/*
 * Stacks two alerts in one pop-up and picks the visible one from the controller's `downloading`
 * flag. Button clicks go to MissingFontLogic, which changes its state and emits `updated`; the
 * dialog then reads that state again and redraws. Closing takes the same road: the button handlers
 * do not dismiss the pop-up themselves, but leave that to `finished` and its result. The widgets
 * hold no progress of their own, so the controller's state is the one source for page, bar and
 * labels.
 */
#include "MissingFontDialog.h"

#include "AppTranslation.h"
#include "Dialogs.h"
#include "design/BWTextStyle.h"
#include "design/BWButton.h"
#include "design/BWPalette.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogTitleBar.h"
#include "font/LvFontFamily.h"

#include <QHBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

MissingFontDialog::MissingFontDialog(QList<std::shared_ptr<LvFontFamily>> fonts, QWidget *parent)
    : QWidget(parent)
    , _logic(new MissingFontLogic(std::move(fonts), this))
    , _forms(new QStackedLayout(this))
{
    // Both forms from the start: the pop-up takes the size of the larger, so the switch to the
    // progress moves nothing.
    _question = buildDownloadTip();
    _progress = buildBeginDownload();
    _forms->addWidget(_question);
    _forms->addWidget(_progress);
    connect(_logic, &MissingFontLogic::updated, this, &MissingFontDialog::rebuild);
    // By this dialog's own view: another tab's missing font dialog may be open beside it.
    connect(_logic, &MissingFontLogic::finished, this,
            [this](MissingFontDialogResult result) { dismissMissingFontDialog(this, result); });
    // Needs both forms in place: alert() chooses between them, and updateProgress() writes to the
    // bar and labels that buildBeginDownload() made.
    rebuild();
}

BWAlertDialog *MissingFontDialog::alert() const
{
    return _logic->state().downloading ? _progress : _question;
}

void MissingFontDialog::rebuild()
{
    _forms->setCurrentWidget(alert());
    updateProgress();
}

BWAlertDialog *MissingFontDialog::buildDownloadTip()
{
    BWDialogActions actions;
    actions.positiveText = translate("generic_download");
    actions.negativeText = translate("generic_cancel");
    // The click must leave the pop-up open: onDownload() only switches it to the progress page,
    // and onCancel() closes it through `finished`.
    actions.dismissAfterClick = false;
    actions.onPositive = [this](QWidget *) { _logic->onDownload(); };
    actions.onNegative = [this](QWidget *) { _logic->onCancel(); };
    const QString message = QString::number(_logic->state().fonts.size()) + QLatin1Char(' ')
                            + translate("dialog_missing_font");
    return new BWAlertDialog(new BWAlertMessageWidget(message), actions,
                             BWAlertDialogTitle{true, translate("hint_missing_font")});
}

BWAlertDialog *MissingFontDialog::buildBeginDownload()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 16, 24, 8);
    column->setSpacing(8);
    _bar = new QProgressBar;
    _bar->setRange(0, 1000);
    _bar->setTextVisible(false);
    _bar->setFixedHeight(10);
    _bar->setStyleSheet(QStringLiteral("QProgressBar { border: none; border-radius: 5px; background: #E6ECF8; }"
                                       "QProgressBar::chunk { border-radius: 5px; background: #3370FF; }"));
    column->addWidget(_bar);
    auto *row = new QHBoxLayout;
    _current = plainLabel(QString(), BWTextStyle{13});
    // A long font name must not widen the dialog: the label's own size hint is ignored, and the
    // stretch of 1 below gives it the space the count leaves.
    _current->setMinimumWidth(1);
    _current->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _count = plainLabel(QString(), BWTextStyle{13, QFont::Normal, QColor::fromRgba(BWPalette::primary)});
    row->addWidget(_current, 1);
    row->addWidget(_count);
    column->addLayout(row);

    BWDialogActions actions;
    actions.hidePositive = true;
    actions.negativeText = translate("generic_cancel");
    actions.dismissAfterClick = false;
    actions.onNegative = [this](QWidget *) { _logic->onDownloadCancel(); };
    auto *alert = new BWAlertDialog(content, actions, BWAlertDialogTitle{true, translate("hint_downloading_fonts")});
    // Cancel is the only control while fonts download.
    alert->titleBar()->closeButton()->hide();
    return alert;
}

void MissingFontDialog::updateProgress()
{
    const MissingFontState &state = _logic->state();
    // The bar runs from 0 to 1000, and the added 0.5 rounds to the nearest step: 2 of 3 fonts give
    // 666.67, so 667.
    _bar->setValue(int(_logic->progress() * 1000 + 0.5));
    const QString name = state.currentFont ? state.currentFont->name() : QString();
    const QString text = translate("generic_downloading") + QLatin1Char(' ') + name;
    // The tooltip keeps the whole text. The 280 below is a floor for the cut, since the first call
    // comes from the constructor, before a layout has sized the label.
    _current->setToolTip(text);
    // One line, cut with an ellipsis at the label's width.
    _current->setText(_current->fontMetrics().elidedText(text, Qt::ElideRight, std::max(_current->width(), 280)));
    _count->setText(QString::number(state.succeededCount) + QLatin1Char('/') + QString::number(state.fonts.size()));
}
