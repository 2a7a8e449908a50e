#include "LoadingAnswer.h"

#include "Dialogs.h"

#include <QCoreApplication>
#include <QPromise>

#include <memory>

QFuture<bool> answered(const std::function<void(std::function<void(bool)>)> &start)
{
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    QFuture<bool> future = promise->future();
    start([promise](bool result) {
        promise->addResult(result);
        promise->finish();
    });
    return future;
}

void underLoadingView(const std::function<void(std::function<void(bool)>)> &start, std::function<void(bool)> done)
{
    showLoading<bool>([start] { return answered(start); })
        .then(QCoreApplication::instance(), [done = std::move(done)](const BWLoadingResult<bool> &result) {
            done(result.value.value_or(false));
        });
}
