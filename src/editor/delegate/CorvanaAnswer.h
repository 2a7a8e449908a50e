#pragma once
// A host's later answer reaches the editor code that asked only while that code's context object
// lives: a panel closed before the host answered gets nothing, and so does every caller when the
// host drops the work instead of answering (a cancelled future). The answer arrives where the host
// gives it, on the event loop, or at once when the host had answered already.

#include <QFuture>
#include <QObject>
#include <QPointer>

#include <type_traits>
#include <utility>

template <class T, class Done>
void whenAnswered(QFuture<T> future, const QObject &context, Done done)
{
    future.then(QtFuture::Launch::Sync,
                [watched = QPointer<const QObject>(&context), done = std::move(done)](QFuture<T> answered) mutable {
                    if (!watched || answered.isCanceled())
                        return;
                    if constexpr (std::is_void_v<T>)
                        done();
                    else
                        done(answered.result());
                });
}
