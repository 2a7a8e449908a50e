/*
 * Opens dialogs, attached popups and toasts through the installed BWOverlayService and closes them
 * again. The ready-made dialogs build their widgets first, then go through the header's typed
 * templates to showCenter or showAttached, which frame the child and hand it to the service. The
 * service's QVariant future comes back along the same path and is narrowed to the awaited type, so
 * the value given to dismiss() is what the opener receives. No state is kept here: without a
 * service, opening gives a future that is already finished and closing does nothing.
 */
#include "BWDialogHelper.h"

#include "BWAlertDialog.h"
#include "BWDialogFrame.h"
#include "BWDialogTextField.h"
#include "BWSinglePickerDialog.h"
#include "BWSinglePickerWidget.h"
#include "design/BWFocusNode.h"
#include "design/BWTextEditingController.h"

#include <QDebug>

namespace {

// For the operations that show something: they warn when there is no service, while the closing
// ones ask instance() directly and stay silent.
BWOverlayService *layer()
{
    BWOverlayService *service = BWOverlayService::instance();
    if (!service)
        qWarning() << "No popup layer is installed; the popup is not shown";
    return service;
}

// An empty title falls back to the translated "generic_tip".
BWAlertDialogTitle titleOf(const QString &title)
{
    BWAlertDialogTitle shown;
    if (!title.isEmpty())
        shown.title = title;
    return shown;
}

// The invalid QVariant has no type that typed() could match, so the opener reads it as
// std::nullopt, just as if the popup had been closed without a result.
QFuture<QVariant> nothing()
{
    return QtFuture::makeReadyFuture(QVariant());
}

} // namespace

QFuture<QVariant> BWDialogHelper::showCommon(const BWOverlayService::ViewBuilder &builder, bool clickMaskDismiss,
                                             const QString &tag)
{
    BWOverlayService *service = layer();
    return service ? service->show(builder, clickMaskDismiss, tag) : nothing();
}

QFuture<QVariant> BWDialogHelper::showCenter(QWidget *child, bool clickMaskDismiss, const QString &tag,
                                             BWOverlayService::SameTag sameTag, BWOverlayService::Keyboard keyboard)
{
    BWOverlayService *service = layer();
    if (!service) {
        // The caller has given `child` away, so it must end here when no layer can take it.
        delete child;
        return nothing();
    }
    // The service runs the builder inside show() and parents the frame to its host, before it
    // closes an open popup with the same tag.
    return service->show([child] { return new BWDialogFrame(child, BWDialogFrame::centred); }, clickMaskDismiss, tag,
                         sameTag, keyboard);
}

QFuture<QVariant> BWDialogHelper::showAttached(QWidget *target, QWidget *child, std::optional<Qt::Alignment> alignment,
                                               BWAttachOptions options)
{
    BWOverlayService *service = layer();
    if (!service) {
        delete child;
        return nothing();
    }
    return service->showAttach(
        target, [child] { return new BWDialogFrame(child, BWDialogFrame::attached); }, alignment, std::move(options));
}

// Without a tag the service picks a loading popup first, else the most recent one that is not a
// covering layer.
void BWDialogHelper::dismiss(const QVariant &result, const QString &tag)
{
    if (BWOverlayService *service = BWOverlayService::instance())
        service->dismiss(tag, result);
}

void BWDialogHelper::afterClosed(QObject *context, std::function<void()> then)
{
    if (BWOverlayService *service = BWOverlayService::instance())
        service->afterClosed(context, std::move(then));
    else
        QMetaObject::invokeMethod(context, std::move(then), Qt::QueuedConnection);
}

// False also when no layer is installed.
bool BWDialogHelper::dismissOwn(const QWidget *view, const QVariant &result)
{
    BWOverlayService *service = BWOverlayService::instance();
    return service && service->dismissView(view, result);
}

void BWDialogHelper::dismissSinglePickerDialog(const QVariant &result)
{
    dismiss(result);
}

// The toast has no future and takes no place among the popups, so dismiss() doesn't reach it.
void BWDialogHelper::showToast(const QString &text)
{
    if (BWOverlayService *service = layer())
        service->showToast(text);
}

QFuture<std::optional<BWDialogButtonType>> BWDialogHelper::showMessageAlertDialog(const QString &message,
                                                                                  const QString &positiveText,
                                                                                  const QString &title,
                                                                                  BWMessageAlertOptions options)
{
    BWDialogActions actions;
    actions.positiveText = positiveText;
    actions.negativeText = options.negativeText;
    actions.hideNegative = options.hideNegative;
    actions.warning = options.warning;
    auto *dialog = new BWAlertDialog(new BWAlertMessageWidget(message, options.question, options.keptWhole), actions,
                                     titleOf(title));
    // With a non-empty tag, an open popup of that tag closes first and its future completes with
    // nothing.
    return showCenterDialog<BWDialogButtonType>(dialog, options.clickMaskDismiss, options.tag,
                                                BWOverlayService::SameTag::replaces, options.keyboard);
}

QFuture<std::optional<QString>> BWDialogHelper::showInputAlertDialog(const QString &hint, int maxLength,
                                                                     const QString &negativeText,
                                                                     const QString &positiveText, const QString &text,
                                                                     const QString &title, BWInputAlertOptions options)
{
    BWTextEditingController *holder = options.textEditingController;
    BWFocusNode *focus = options.textFocusNode;
    // Holders made here are parented to the dialog below and end with it.
    if (!holder)
        holder = new BWTextEditingController;
    if (!focus)
        focus = new BWFocusNode;
    // Set before the field is built, which reads the text to decide whether its clear button
    // shows. A caller's own controller loses its earlier text here too.
    holder->setText(text);

    BWDialogActions actions;
    actions.positiveText = positiveText;
    actions.negativeText = negativeText;
    // The action bar never closes this dialog by itself: the positive press decides below.
    actions.dismissAfterClick = false;
    actions.onNegative = [](QWidget *) { dismiss(); };
    // Copied out, like onPositive below, because the handler runs long after `options` has gone.
    const bool dismissAfterClick = options.dismissAfterClick;
    // An empty text shows the hint as a toast and leaves the dialog open. The captured holder must
    // live as long as the dialog can be pressed, which holds for one made here and is up to the
    // caller for a given one.
    actions.onPositive = [holder, hint, dismissAfterClick, onPositive = options.onPositive](QWidget *bar) {
        const QString entered = holder->text();
        if (entered.isEmpty())
            showToast(hint);
        else if (dismissAfterClick)
            dismiss(entered);
        else if (onPositive)
            onPositive(bar);
    };
    auto *field = new BWDialogTextField(hint, holder, focus, maxLength);
    auto *dialog = new BWAlertDialog(field, actions, titleOf(title));
    // Done before showing: if there is no layer, showCenter deletes the dialog and the holders
    // made here go with it.
    if (!options.textEditingController)
        holder->setParent(dialog);
    if (!options.textFocusNode)
        focus->setParent(dialog);
    return showCenterDialog<QString>(dialog, true, options.tag);
}

QFuture<std::optional<int>> BWDialogHelper::showSinglePickerIndex(const QStringList &titles,
                                                                  BWSinglePickerOptions options)
{
    if (!options.targetContext) {
        auto *dialog = new BWSinglePickerDialog(options.title, options.hint, titles, options.selectedIndex,
                                                options.positiveText, options.negativeText);
        return showCenterDialog<int>(dialog);
    }
    // An explicit maxWidth wins: 200 over a target 120 wide gives 200, and unset gives 120. A
    // hidden target may not have been laid out yet, so its width is not used and the list gets
    // none.
    std::optional<double> width = options.maxWidth;
    if (!width && options.targetContext->isVisible())
        width = options.targetContext->width();
    // The index travels as an int, the type showAttach<int> awaits; showSinglePickerDialog then
    // turns 2 into items[2].
    auto *list = new BWSinglePickerWidget(titles, options.selectedIndex, width, [](int index) { dismiss(index); });
    return showAttach<int>(options.targetContext, list, options.alignment);
}
