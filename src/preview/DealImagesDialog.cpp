/*
 * Builds the progress dialog around a PrintProgressView. One tag links showing, the dialog's
 * actions and dismissal, so callers keep no pointer to it.
 */
#include "DealImagesDialog.h"

#include "PrintProgressView.h"
#include "ProgressDialogActions.h"
#include "design/dialog/BWDialogTitleBar.h"

#include <QLabel>

QString DealImagesDialog::tag()
{
    return QStringLiteral("DealImages");
}

// The base class takes the new view as its content; the cast relies on `content()` returning that
// same view.
DealImagesDialog::DealImagesDialog(const QString &title, int done, int total, QWidget *parent)
    : BWAlertDialog(new PrintProgressView(BWTranslation::text(QStringLiteral("generic_dealing")), done, total),
                    progressDialogActions<DealImagesCancelEvent>(tag()), BWAlertDialogTitle{true, title}, parent)
    , _progress(static_cast<PrintProgressView *>(content()))
{
    _progress->countEach<DealImagesChangeEvent>();
    // The title is a whole sentence: it wraps instead of pushing the close button out of the box.
    titleBar()->titleLabel()->setWordWrap(true);
}

// The order here is done, title, total, while the constructor takes the title first.
void showDealImagesDialog(int done, const QString &title, int total)
{
    BWDialogHelper::showCenterDialog<QVariant>(new DealImagesDialog(title, done, total), false, DealImagesDialog::tag());
}

// Finds the dialog by its tag and passes an empty result.
void dismissDealImagesDialog()
{
    BWDialogHelper::dismiss({}, DealImagesDialog::tag());
}
