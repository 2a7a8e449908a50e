#pragma once
// The answer of a feedback request that runs under the loading view: a promise that answers false
// when the last callback holding it is dropped unanswered (its context went away), so that the
// loading view always closes.

#include <QPromise>

#include <memory>

inline std::shared_ptr<QPromise<bool>> feedbackPromise()
{
    auto promise = std::shared_ptr<QPromise<bool>>(new QPromise<bool>, [](QPromise<bool> *dropped) {
        if (!dropped->future().isFinished()) {
            dropped->addResult(false);
            dropped->finish();
        }
        delete dropped;
    });
    promise->start();
    return promise;
}

inline void answer(const std::shared_ptr<QPromise<bool>> &promise, bool value)
{
    promise->addResult(value);
    promise->finish();
}
