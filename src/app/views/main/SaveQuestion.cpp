/*
 * Asks whether to save a changed label: selects its tab, waits until an earlier dialog has closed,
 * then shows the question and passes the chosen button on.
 */
#include "SaveQuestion.h"

#include "AppTranslation.h"
#include "MainLogic.h"
#include "WhenAnswered.h"
#include "design/dialog/BWDialogHelper.h"

#include <QPointer>

void askToSaveTemplate(const TemplateBean &tabRecord, QObject &context, SaveQuestionAnswer answered)
{
    // Selecting rebuilds the window at once; the question then opens over the label it is about.
    MainLogic::jumpToTemplateTab(tabRecord);
    const QPointer<QObject> guard(&context);
    BWDialogHelper::afterClosed(&context, [guard, answered = std::move(answered)] {
        BWMessageAlertOptions options;
        // The negative button means "don't save" here: MainLogic::showSaveTip closes the tab
        // without saving on it.
        options.negativeText = translate("generic_dont_save");
        whenAnswered(BWDialogHelper::showMessageAlertDialog(translate("dialog_template_save"), translate("generic_save"),
                                                            translate("generic_tip"), options),
                     *guard, answered);
    });
}
