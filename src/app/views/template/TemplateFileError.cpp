#include "TemplateFileError.h"

#include "AppTranslation.h"
#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "TemplateMoreDialog.h"
#include "WhenAnswered.h"
#include "design/dialog/BWDialogHelper.h"
#include "entity/LabelTemplateStorage.h"

#include <QDebug>

bool TemplateFileError::check(const TemplateBean &record, const QObject &context, std::function<void()> answered)
{
    if (!record.localFileError)
        return false;
    if (!CacheHelper::fileMissing(record.db_filePath)) {
        showUnopened(record.db_filePath);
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

bool TemplateFileError::refusesToOpen(const TemplateBean &record)
{
    if (record.db_local != 1 || record.db_filePath.isEmpty())
        return false;
    if (!record.localFileError) {
        // A template file carries its document: without one the editor would show a label of no
        // size, and a save would write an empty label over the file.
        const QString document = record.editJsonString.value_or(QString());
        const std::optional<QString> failure =
            document.isEmpty() ? QStringLiteral("no label document") : LabelTemplateStorage::unreadable(document);
        if (!failure)
            return false;
        qWarning().noquote() << "template file cannot open:" << record.db_filePath << *failure;
    }
    showUnopened(record.db_filePath);
    return true;
}

void TemplateFileError::showUnopened(const QString &path)
{
    const char *key = CacheHelper::fileMissing(path) ? "dialog_template_file_missing" : "dialog_template_unreadable_tip";
    BWMessageAlertOptions options;
    options.hideNegative = true;
    BWDialogHelper::showMessageAlertDialog(translate(QString::fromLatin1(key), {path}), translate("generic_sure"),
                                           translate("dialog_template_unavailable"), options);
}
