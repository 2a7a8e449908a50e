#include "TemplateFileError.h"

#include "AppTranslation.h"
#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "TemplateMoreDialog.h"
#include "WhenAnswered.h"
#include "design/dialog/BWDialogHelper.h"

bool TemplateFileError::check(const TemplateBean &record, const QObject &context, std::function<void()> answered)
{
    if (!record.localFileError)
        return false;
    if (!CacheHelper::fileMissing(record.db_filePath)) {
        BWMessageAlertOptions options;
        options.hideNegative = true;
        BWDialogHelper::showMessageAlertDialog(translate("dialog_template_unreadable_tip"), translate("generic_sure"),
                                               translate("dialog_template_unavailable"), options);
        return true;
    }
    whenAnswered(TemplateMoreDialog::askDelete("dialog_template_unavailable",
                                               translate("dialog_template_unavailable_tip")),
                 context,
                 [rowId = record.db_id, path = record.db_filePath, printRecord = record.printRecord,
                  answered = std::move(answered)](bool yes) {
                     if (!yes)
                         return;
                     if (CacheHelper::fileMissing(path))
                         CacheDBUtil::deleteTemplate(rowId, QString(), printRecord);
                     answered();
                 });
    return true;
}
