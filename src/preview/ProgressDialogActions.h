#pragma once
// The action bar of both progress dialogs: Cancel alone, which fires `Cancel` on the bus and closes
// the dialog under `tag` (never another one), once however often it is pressed.

#include "AppEvents.h"
#include "EventBus.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWDialogActionBar.h"
#include "design/dialog/BWDialogHelper.h"

#include <memory>
#include <utility>

template<class Cancel>
BWDialogActions progressDialogActions(const QString &tag)
{
    BWDialogActions actions;
    actions.hidePositive = true;
    actions.negativeText = BWTranslation::text(QStringLiteral("generic_cancel"));
    actions.dismissAfterClick = false;
    actions.onNegative = [tag, pressed = std::make_shared<bool>(false)](QWidget *) {
        // The dialog goes later than its close: a second press in between must not cancel twice.
        if (std::exchange(*pressed, true))
            return;
        eventBus().fire(Cancel{});
        BWDialogHelper::dismiss({}, tag);
    };
    return actions;
}
