/*
 * Builds the progress dialog of a print being sent and opens and closes it by one tag, the same
 * one its Cancel action closes.
 */
#include "PrintingDialog.h"

#include "PrintProgressView.h"
#include "ProgressDialogActions.h"

QString PrintingDialog::tag()
{
    return QStringLiteral("Printing");
}

// The base class takes the view first, so content() already returns it here and the static cast
// holds.
PrintingDialog::PrintingDialog(int total, QWidget *parent)
    : BWAlertDialog(new PrintProgressView(BWTranslation::text(QStringLiteral("hint_sending")), 0, total),
                    progressDialogActions<PrintCancelEvent>(tag()), BWAlertDialogTitle{false, {}}, parent)
    , _progress(static_cast<PrintProgressView *>(content()))
{
    _progress->countEach<PrintingChangeEvent>();
}

void showPrintingDialog(int total)
{
    BWDialogHelper::showCenterDialog<QVariant>(new PrintingDialog(total), false, PrintingDialog::tag());
}

void dismissPrintingDialog()
{
    BWDialogHelper::dismiss({}, PrintingDialog::tag());
}
