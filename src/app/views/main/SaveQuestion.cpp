#include "SaveQuestion.h"

#include "AppTranslation.h"
#include "design/dialog/BWDialogHelper.h"

QFuture<std::optional<BWDialogButtonType>> askToSaveTemplate()
{
    BWMessageAlertOptions options;
    options.negativeText = translate("generic_dont_save");
    return BWDialogHelper::showMessageAlertDialog(translate("dialog_template_save"), translate("generic_save"),
                                                  translate("generic_tip"), options);
}
