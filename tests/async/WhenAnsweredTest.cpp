/*
 * Exercises whenAnswered, which hands a future's outcome to handlers tied to a context object and
 * returns a QFuture<void> that stands for the handling itself. guard attaches handlers that write
 * into a Seen, end then settles the promise on the main thread or on a worker, and the assertions
 * compare Seen with the state of the returned future. The first test walks a table of endings; the
 * other two cover delivery without delay and a promise destroyed before it was finished.
 */
#include "WhenAnswered.h"

#include "WaitFor.h"

#include <QPromise>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

enum class Ending { answered, cancelled, failed };
enum class Finisher { mainThread, worker };

struct GuardCase
{
    const char *name;
    Ending ending;
    Finisher finisher;
    bool failureHandler;
    // With a worker the context goes after the answer was given but before it is delivered; on the
    // main thread it goes before the answer.
    bool contextGoesFirst;
    // What ran: "done", "failed" or nothing.
    const char *expected;
};

// Where and what the guard delivered.
struct Seen
{
    std::optional<std::string> what;
    QThread *thread = nullptr;
};

// Runs on whichever thread is to give the answer. The finish after the switch serves all three
// endings: addResult alone leaves the future running, and a continuation waits for the finish.
void end(QPromise<int> &promise, Ending ending)
{
    switch (ending) {
    case Ending::answered:
        promise.addResult(7);
        break;
    case Ending::cancelled:
        // QPromise has no cancel of its own, so the request goes through its future.
        promise.future().cancel();
        break;
    case Ending::failed:
        promise.setException(std::make_exception_ptr(std::runtime_error("no answer")));
        break;
    }
    promise.finish();
}

// The handlers keep a reference to seen, so it has to outlive any delivery.
QFuture<void> guard(QFuture<int> future, const QObject &context, Seen &seen, bool failureHandler)
{
    const auto done = [&seen](int value) {
        seen.what = "done " + std::to_string(value);
        seen.thread = QThread::currentThread();
    };
    // Without a failure handler a failure has nobody to go to; the table then expects a cancelled
    // result and an untouched Seen.
    if (!failureHandler)
        return whenAnswered(future, context, done);
    return whenAnswered(future, context, done, [&seen](const std::exception &error) {
        seen.what = std::string("failed ") + error.what();
        seen.thread = QThread::currentThread();
    });
}

} // namespace

TEST(WhenAnsweredTest, AnswerReachesOnlyALiveContextOnItsOwnThread)
{
    const GuardCase cases[] = {
        {"answered here", Ending::answered, Finisher::mainThread, false, false, "done 7"},
        {"answered by a worker", Ending::answered, Finisher::worker, false, false, "done 7"},
        {"context gone, answered here", Ending::answered, Finisher::mainThread, false, true, nullptr},
        {"context gone, answered by a worker", Ending::answered, Finisher::worker, false, true, nullptr},
        {"cancelled here", Ending::cancelled, Finisher::mainThread, true, false, nullptr},
        {"cancelled by a worker", Ending::cancelled, Finisher::worker, true, false, nullptr},
        {"failed, no failure handler", Ending::failed, Finisher::mainThread, false, false, nullptr},
        {"failed here", Ending::failed, Finisher::mainThread, true, false, "failed no answer"},
        {"failed in a worker", Ending::failed, Finisher::worker, true, false, "failed no answer"},
        {"context gone, failed", Ending::failed, Finisher::mainThread, true, true, nullptr},
    };
    for (const GuardCase &test : cases) {
        SCOPED_TRACE(test.name);
        auto context = std::make_unique<QObject>();
        QPromise<int> promise;
        promise.start();
        Seen seen;
        const QFuture<void> handled = guard(promise.future(), *context, seen, test.failureHandler);
        EXPECT_FALSE(handled.isFinished());

        if (test.finisher == Finisher::worker) {
            std::unique_ptr<QThread> worker(QThread::create([&promise, &test] { end(promise, test.ending); }));
            worker->start();
            // Joining here fixes the order: the promise has ended before the context may go, and
            // this thread's event loop has had no turn yet.
            ASSERT_TRUE(worker->wait(QDeadlineTimer(std::chrono::seconds(30))));
            // Delivered by the context's own event loop, never on the worker.
            EXPECT_FALSE(seen.what);
            if (test.contextGoesFirst)
                context.reset();
        } else {
            if (test.contextGoesFirst)
                context.reset();
            end(promise, test.ending);
        }
        // For a worker's answer this wait is where the delivery, or its cancellation, takes place.
        ASSERT_TRUE(waitFor([&] { return handled.isFinished(); })) << "the guard settles";

        if (test.expected) {
            EXPECT_EQ(seen.what, std::string(test.expected));
            EXPECT_EQ(seen.thread, QThread::currentThread());
            // A failure that reached its handler counts as handled, so "failed here" also ends
            // uncancelled.
            EXPECT_FALSE(handled.isCanceled());
        } else {
            // The message is streamed when the check fails, which is when the optional holds a
            // value to dereference.
            EXPECT_FALSE(seen.what) << *seen.what;
            EXPECT_TRUE(handled.isCanceled());
        }
    }
}

TEST(WhenAnsweredTest, AnswerOnTheContextsThreadArrivesAtOnce)
{
    QObject context;
    // Both halves share this record, so they use different values: "done 4" can't be left over
    // from "done 3".
    Seen seen;
    // Answered already: delivered before whenAnswered returns.
    const QFuture<void> ready = guard(QtFuture::makeReadyFuture(3), context, seen, false);
    EXPECT_EQ(seen.what, std::string("done 3"));
    EXPECT_TRUE(ready.isFinished());

    // Answered later on this thread: delivered inside the answer, with no trip through the loop.
    QPromise<int> promise;
    promise.start();
    const QFuture<void> later = guard(promise.future(), context, seen, false);
    promise.addResult(4);
    promise.finish();
    EXPECT_EQ(seen.what, std::string("done 4"));
    EXPECT_TRUE(later.isFinished());
    EXPECT_FALSE(later.isCanceled());
}

TEST(WhenAnsweredTest, WorkDroppedUnansweredReachesNobody)
{
    QObject context;
    bool ran = false;
    QFuture<void> handled;
    {
        // The inner scope destroys the promise while it is started but unfinished; QPromise then
        // cancels and finishes its future.
        QPromise<void> promise;
        promise.start();
        handled = whenAnswered(promise.future(), context, [&ran] { ran = true; });
        // The promise goes without an answer, as when its host ends the work.
    }
    EXPECT_TRUE(handled.isFinished());
    EXPECT_TRUE(handled.isCanceled());
    EXPECT_FALSE(ran);
}
