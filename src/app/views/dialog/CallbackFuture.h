#pragma once
// A future answered by an operation that reports through a callback, for the loading helper
// (showLoading), which runs futures.

#include <QFuture>
#include <QPromise>

#include <functional>
#include <memory>

// Starts `start` with a callback that answers the returned future once.
template<class T>
QFuture<T> callbackFuture(const std::function<void(std::function<void(T)>)> &start)
{
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    QFuture<T> future = promise->future();
    start([promise](T result) {
        promise->addResult(std::move(result));
        promise->finish();
    });
    return future;
}
