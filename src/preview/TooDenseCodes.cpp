/*
 * Asks in a warning message whether to print codes too dense for their boxes, and turns the button
 * pressed into a bool.
 */
#include "TooDenseCodes.h"

#include "design/BWTranslation.h"
#include "design/dialog/BWDialogHelper.h"

QFuture<bool> askToPrintTooDense(const QStringList &codes)
{
    BWMessageAlertOptions options;
    options.negativeText = BWTranslation::text(QStringLiteral("generic_cancel"));
    options.warning = true;
    // A dialog that ends without a button gives an empty optional, which differs from positive and
    // so counts as no.
    return BWDialogHelper::showMessageAlertDialog(
               BWTranslation::text(QStringLiteral("print_code_too_dense")).arg(codes.join(QStringLiteral(", "))),
               BWTranslation::text(QStringLiteral("generic_print")), BWTranslation::text(QStringLiteral("generic_tip")),
               options)
        .then(QtFuture::Launch::Sync,
              [](std::optional<BWDialogButtonType> button) { return button == BWDialogButtonType::positive; });
}
