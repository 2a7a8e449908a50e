#pragma once
// The application's one way to open a popup that is not a menu: centred dialogs over a mask,
// popups attached to a view, and the ready-made message, input and single-choice dialogs. Every
// show operation returns at once with a future that completes when the popup closes: with the
// value handed to dismiss() for it (when it is of the awaited type), or with nothing when the mask,
// the close button or a dismiss without a result closed it.

#include "BWDialogActionBar.h"
#include "BWDialogButtonType.h"
#include "BWOverlayService.h"

#include <QFuture>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class BWFocusNode;
class BWTextEditingController;

struct BWMessageAlertOptions
{
    bool hideNegative = false;
    QString negativeText = QStringLiteral("取消");
    bool warning = false;
    // Asked under the message, in view however long the message is (BWAlertMessageWidget).
    QString question;
    // Pieces of the message each kept on one line where a line can hold it, given by their parts
    // (KeptWholeText).
    QList<QStringList> keptWhole;
    // False: only its buttons close it, not a click beside it.
    bool clickMaskDismiss = true;
    // A message shown under the tag of an open one takes its place.
    QString tag;
    BWOverlayService::Keyboard keyboard = BWOverlayService::Keyboard::takes;
};

struct BWInputAlertOptions
{
    // False: a non-empty text runs onPositive and the dialog stays until its opener closes it
    // by its tag.
    bool dismissAfterClick = true;
    BWDialogCallback onPositive;
    QString tag;
    // Given ones stay the caller's; missing ones are made for the dialog and end with it.
    BWTextEditingController *textEditingController = nullptr;
    BWFocusNode *textFocusNode = nullptr;
};

struct BWSinglePickerOptions
{
    std::optional<Qt::Alignment> alignment;
    QString hint = QStringLiteral("请选择");
    std::optional<double> maxWidth;
    QString negativeText = QStringLiteral("取消");
    QString positiveText = QStringLiteral("确定");
    std::optional<int> selectedIndex;
    // With a target the list opens attached to it; without one a centred dialog opens.
    QWidget *targetContext = nullptr;
    QString title = QStringLiteral("提示");
};

class BWDialogHelper
{
public:
    BWDialogHelper() = delete;

    template<typename T>
    static QFuture<std::optional<T>> showCommonDialog(const BWOverlayService::ViewBuilder &builder,
                                                      bool clickMaskDismiss, const QString &tag = {})
    {
        return typed<T>(showCommon(builder, clickMaskDismiss, tag));
    }

    // `child` in a white box with corner radius 8 and a soft shadow; the layer takes `child`.
    template<typename T>
    static QFuture<std::optional<T>> showCenterDialog(QWidget *child, bool clickMaskDismiss = true,
                                                      const QString &tag = {},
                                                      BWOverlayService::SameTag sameTag = BWOverlayService::SameTag::replaces,
                                                      BWOverlayService::Keyboard keyboard = BWOverlayService::Keyboard::takes)
    {
        return typed<T>(showCenter(child, clickMaskDismiss, tag, sameTag, keyboard));
    }

    // `child` in a white box with corner radius 4 next to `target`; without an alignment the
    // layer's default (below, centred) applies.
    template<typename T>
    static QFuture<std::optional<T>> showAttach(QWidget *target, QWidget *child,
                                                std::optional<Qt::Alignment> alignment = {},
                                                BWAttachOptions options = {})
    {
        return typed<T>(showAttached(target, child, alignment, std::move(options)));
    }

    static void dismiss(const QVariant &result = {}, const QString &tag = {});
    template<typename T>
    static void dismissWith(const T &result, const QString &tag = {})
    {
        dismiss(QVariant::fromValue(result), tag);
    }
    // Closes the popup that holds `view`, whatever its tag.
    template<typename T>
    static void dismissViewWith(const T &result, const QWidget *view)
    {
        if (BWOverlayService *service = BWOverlayService::instance())
            service->dismissView(view, QVariant::fromValue(result));
    }
    // Closes the popup that holds `view`; false when none does.
    static bool dismissOwn(const QWidget *view, const QVariant &result = {});
    static void dismissSinglePickerDialog(const QVariant &result = {});
    // Runs `then` in `context`'s lifetime once the popups closed so far have gone from the window:
    // the next popup opens after the one before it has finished closing.
    static void afterClosed(QObject *context, std::function<void()> then);

    // An empty title shows the translated "generic_tip".
    static QFuture<std::optional<BWDialogButtonType>> showMessageAlertDialog(const QString &message,
                                                                             const QString &positiveText,
                                                                             const QString &title,
                                                                             BWMessageAlertOptions options = {});

    static QFuture<std::optional<QString>> showInputAlertDialog(const QString &hint, int maxLength,
                                                                const QString &negativeText,
                                                                const QString &positiveText, const QString &text,
                                                                const QString &title, BWInputAlertOptions options = {});

    template<typename T>
    static QFuture<std::optional<T>> showSinglePickerDialog(const std::function<QString(const T &)> &itemTitle,
                                                            const QList<T> &items, BWSinglePickerOptions options = {})
    {
        QStringList titles;
        for (const T &item : items)
            titles << itemTitle(item);
        return showSinglePickerIndex(titles, std::move(options)).then([items](std::optional<int> index) {
            return index && *index >= 0 && *index < items.size() ? std::optional<T>(items[*index]) : std::nullopt;
        });
    }
    // The picker over item titles; yields the chosen index.
    static QFuture<std::optional<int>> showSinglePickerIndex(const QStringList &titles, BWSinglePickerOptions options);

    // A short text in the window's toast view; does nothing without a layer.
    static void showToast(const QString &text);

private:
    static QFuture<QVariant> showCommon(const BWOverlayService::ViewBuilder &builder, bool clickMaskDismiss,
                                        const QString &tag);
    static QFuture<QVariant> showCenter(QWidget *child, bool clickMaskDismiss, const QString &tag,
                                        BWOverlayService::SameTag sameTag, BWOverlayService::Keyboard keyboard);
    static QFuture<QVariant> showAttached(QWidget *target, QWidget *child, std::optional<Qt::Alignment> alignment,
                                          BWAttachOptions options);

    template<typename T>
    static QFuture<std::optional<T>> typed(QFuture<QVariant> future)
    {
        return future.then([](const QVariant &value) {
            return value.metaType() == QMetaType::fromType<T>() ? std::optional<T>(value.value<T>()) : std::nullopt;
        });
    }
};
