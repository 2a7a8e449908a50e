/*
 * Turns work that reports through a callback into a future the loading view can wait for, and
 * reads a missing answer as false.
 */
#include "LoadingAnswer.h"

#include "CallbackFuture.h"
#include "Dialogs.h"

#include <QCoreApplication>

void underLoadingView(const std::function<void(std::function<void(bool)>)> &start, std::function<void(bool)> done)
{
    showLoading<bool>([start] { return callbackFuture<bool>(start); })
        .then(QCoreApplication::instance(), [done = std::move(done)](const BWLoadingResult<bool> &result) {
            done(result.value.value_or(false));
        });
}
