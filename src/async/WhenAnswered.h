#pragma once
// An answer that comes later (a QFuture) reaches the code that asked only while that code's context
// object lives: a node, panel or page gone before the answer came gets nothing, and so does every
// caller when the work was dropped instead of answered (a cancelled future). The answer is handled
// on the context's thread: at once when the future had finished already, where the future finishes
// when that is the context's thread, else on the context's event loop. A failed future reaches only
// the failure handler, when one is given.
//
// Call it on the context's thread. The returned future finishes once the answer was handled; it is
// cancelled when nothing ran (context gone, answer dropped, or a failure without a handler).

#include <QFuture>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QThread>

#include <exception>
#include <type_traits>
#include <utility>

namespace when_answered_detail {

struct NoFailureHandler
{
    void operator()(const std::exception &) const {}
};

// Runs `work` on `home`'s event loop. The context itself is never touched off its thread, where it
// may be going at this very moment: a relay object of that thread takes the call.
template<class Work>
void postTo(QThread *home, Work work)
{
    auto *relay = new QObject;
    relay->moveToThread(home);
    QMetaObject::invokeMethod(
        relay,
        [relay, work = std::move(work)]() mutable {
            relay->deleteLater();
            work();
        },
        Qt::QueuedConnection);
}

template<class T, class Done, class Failed>
struct Delivery
{
    QPointer<const QObject> context;
    Done done;
    Failed failed;
    // Ends cancelled when dropped unfinished: whatever path leaves the answer unhandled says so.
    QPromise<void> handled;

    void operator()(QFuture<T> answered)
    {
        if (!context)
            return;
        try {
            answered.waitForFinished(); // finished already: this only rethrows a failure
        } catch (const std::exception &error) {
            if constexpr (!std::is_same_v<Failed, NoFailureHandler>) {
                failed(error);
                handled.finish();
            }
            return;
        } catch (...) {
            return;
        }
        if (answered.isCanceled())
            return;
        if constexpr (std::is_void_v<T>)
            done();
        else
            done(answered.result());
        handled.finish();
    }
};

} // namespace when_answered_detail

// `done(result)` (`done()` for a QFuture<void>) and `failed(const std::exception &)` run only while
// `context` lives.
template<class T, class Done, class Failed>
QFuture<void> whenAnswered(QFuture<T> future, const QObject &context, Done done, Failed failed)
{
    using Delivery = when_answered_detail::Delivery<T, Done, Failed>;
    Delivery delivery{QPointer<const QObject>(&context), std::move(done), std::move(failed), QPromise<void>()};
    QFuture<void> handled = delivery.handled.future();
    delivery.handled.start();
    future.then(QtFuture::Launch::Sync,
                [home = context.thread(), delivery = std::move(delivery)](QFuture<T> answered) mutable {
                    if (QThread::currentThread() == home)
                        delivery(answered);
                    else
                        when_answered_detail::postTo(home, [delivery = std::move(delivery), answered]() mutable {
                            delivery(answered);
                        });
                });
    return handled;
}

template<class T, class Done>
QFuture<void> whenAnswered(QFuture<T> future, const QObject &context, Done done)
{
    return whenAnswered(std::move(future), context, std::move(done), when_answered_detail::NoFailureHandler{});
}
