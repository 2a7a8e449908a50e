// The name input of a template: the registry's showTemplateTitleDialog and its dismiss routine.
#include "Dialogs.h"

#include "AppTranslation.h"
#include "ShareUtil.h"
#include "TemplateFile.h"
#include "design/BWFocusNode.h"
#include "design/BWTextEditingController.h"
#include "design/dialog/BWDialogHelper.h"

#include <QCoreApplication>

namespace {
constexpr int titleMaxLength = 20;
}

QFuture<std::optional<QString>> showTemplateTitleDialog(const QString &folder, const QString &title,
                                                        const QString &dialogTitle)
{
    // The dialog reads the field when its positive button is pressed; both end with the dialog.
    auto *text = new BWTextEditingController;
    auto *focus = new BWFocusNode;
    BWInputAlertOptions options;
    options.dismissAfterClick = false;
    options.tag = DialogTag::templateTitle;
    options.textEditingController = text;
    options.textFocusNode = focus;
    options.onPositive = [text, focus, folder, title](QWidget *) {
        // Spaces at either end are no part of a name, and a name of spaces alone is none.
        const QString entered = text->text().trimmed();
        if (entered.isEmpty()) {
            BWDialogHelper::showToast(translate("hint_rename"));
            focus->requestFocus();
            return;
        }
        // The name the file would get: the clash test and the rename agree on it.
        if (TemplateFile::titleFileTaken(folder, entered, TemplateFile::fileName(title))) {
            BWDialogHelper::showToast(translate("hint_template_title_repeat"));
            focus->requestFocus();
            return;
        }
        dismissTemplateTitleDialog(entered);
    };
    return BWDialogHelper::showInputAlertDialog(translate("hint_rename"), titleMaxLength, translate("generic_cancel"),
                                                translate("generic_sure"), title,
                                                dialogTitle.isEmpty() ? translate("generic_rename") : dialogTitle,
                                                options)
        .then(QCoreApplication::instance(), [text, focus](const std::optional<QString> &entered) {
            text->deleteLater();
            focus->deleteLater();
            return entered;
        });
}

void dismissTemplateTitleDialog(const QString &text)
{
    BWDialogHelper::dismissWith(text, DialogTag::templateTitle);
}
