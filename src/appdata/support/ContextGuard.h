#pragma once
// Results of asynchronous work reach their caller only while the caller's context object lives: a
// screen that closed before the answer came gets nothing. Without a context the result always
// arrives; an empty callback is never called.

#include <QObject>
#include <QPointer>

#include <functional>

template<class... Args>
std::function<void(Args...)> guardedBy(const QObject *context, std::function<void(Args...)> done)
{
    return [watched = QPointer<const QObject>(context), hasContext = context != nullptr, done = std::move(done)](Args... args) {
        if (done && (!hasContext || watched))
            done(std::forward<Args>(args)...);
    };
}
