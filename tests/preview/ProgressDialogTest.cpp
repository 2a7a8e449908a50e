// The progress dialogs of the serial preview: their counters follow the bus's events, Cancel fires
// its own event once and closes only its own dialog, the title bar closes silently.
#include "AppEvents.h"
#include "DealImagesDialog.h"
#include "EventBus.h"
#include "PreviewWindow.h"
#include "PrintProgressView.h"
#include "PrintingDialog.h"
#include "design/BWButton.h"
#include "design/dialog/BWDialogHelper.h"
#include "design/dialog/BWDialogTitleBar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Counts the events of one type the bus delivers while it lives.
template<class Event>
struct EventCounter
{
    // Members are built in order and destroyed in reverse, so the owner exists before the
    // subscription is made with it and outlasts it. Being a QObject, it also makes the counter
    // non-copyable, which the handler's captured `this` relies on.
    QObject owner;
    int count = 0;
    EventSubscription subscription = eventBus().on<Event>(&owner, [this](const Event &) { ++count; });
};

// Lets every queued delivery of the bus happen.
void deliver()
{
    // Runs the event loop for the full 50 ms rather than until something arrives, so the tests can
    // also use it to show that an event did not come.
    QTest::qWait(50);
}

} // namespace

TEST(ProgressDialogs, CountOnePerEventAndShowDoneOfTotal)
{
    PreviewWindow window;
    const struct
    {
        const char *name;
        std::function<void()> show;
        std::function<void()> fireOne;
        QString before;
        // The 0 of 0 row expects a fraction of 0 here, so the view has to handle a total of zero
        // without dividing by it.
        double fractionBefore;
        int events;
        QString after;
    } cases[] = {
        {"DealImages 5 of 10", [] { showDealImagesDialog(5, u"Generating"_s, 10); },
         [] { eventBus().fire(DealImagesChangeEvent{}); }, u"5/10"_s, 0.5, 5, u"10/10"_s},
        {"Printing 3", [] { showPrintingDialog(3); }, [] { eventBus().fire(PrintingChangeEvent{}); }, u"0/3"_s, 0,
         3, u"3/3"_s},
        {"Printing 0", [] { showPrintingDialog(0); }, [] { eventBus().fire(PrintingChangeEvent{}); }, u"0/0"_s, 0, 0,
         u"0/0"_s},
        {"not limited by the total", [] { showPrintingDialog(1); }, [] { eventBus().fire(PrintingChangeEvent{}); },
         u"0/1"_s, 0, 2, u"2/1"_s},
    };
    // The rows share one window, so each has to leave it empty: the lookup by view type below does
    // not say which dialog it means.
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        row.show();
        auto *progress = window.shown<PrintProgressView>();
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->counterText(), row.before);
        EXPECT_DOUBLE_EQ(progress->fraction(), row.fractionBefore);
        for (int event = 0; event < row.events; ++event)
            row.fireOne();
        // The events above are fired back to back and counted only once the event loop runs. The
        // first row goes from 5 by 5 events to 10/10; the last gets 2 events for a total of 1 and
        // must read 2/1.
        deliver();
        EXPECT_EQ(progress->counterText(), row.after);
        // Each row opened just one of the two dialogs, so one of these calls finds nothing to
        // close and must do no harm.
        dismissDealImagesDialog();
        dismissPrintingDialog();
        EXPECT_EQ(window.layer()->popupCount(), 0);
    }
}

TEST(ProgressDialogs, EachCountsOnlyItsOwnEvent)
{
    PreviewWindow window;
    showDealImagesDialog(0, u"Generating"_s, 4);
    auto *images = window.shown<DealImagesDialog>();
    showPrintingDialog(4);
    auto *printing = window.shown<PrintingDialog>();
    ASSERT_NE(images, nullptr);
    ASSERT_NE(printing, nullptr);
    // One image event against two printing events: with unequal numbers, a dialog listening to the
    // wrong event would show the wrong count. The cancel event fired last must not move either
    // counter.
    eventBus().fire(DealImagesChangeEvent{});
    eventBus().fire(PrintingChangeEvent{});
    eventBus().fire(PrintingChangeEvent{});
    eventBus().fire(PrintCancelEvent{});
    deliver();
    EXPECT_EQ(images->progress()->counterText(), u"1/4"_s);
    EXPECT_EQ(printing->progress()->counterText(), u"2/4"_s);
}

TEST(ProgressDialogs, CancelFiresItsEventOnceAndClosesOnlyItsOwnDialog)
{
    PreviewWindow window;
    for (const bool dealImages : {true, false}) {
        SCOPED_TRACE(dealImages ? "DealImages" : "Printing");
        // Created anew on each pass, so both counts start at zero and the events of the first
        // dialog cannot leak into the second's expectations.
        EventCounter<DealImagesCancelEvent> imagesCancelled;
        EventCounter<PrintCancelEvent> printCancelled;
        BWAlertDialog *dialog = nullptr;
        if (dealImages) {
            showDealImagesDialog(1, u"Generating"_s, 3);
            dialog = window.shown<DealImagesDialog>();
        } else {
            showPrintingDialog(3);
            dialog = window.shown<PrintingDialog>();
        }
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->actionBar()->positiveButton(), nullptr) << "Cancel is its only button";
        EXPECT_EQ(dialog->titleBar() != nullptr, dealImages);
        // Another dialog on top of it: Cancel must not close the topmost one.
        BWDialogHelper::showMessageAlertDialog(u"over it"_s, u"OK"_s, {});
        ASSERT_EQ(window.layer()->popupCount(), 2);

        BWButton *cancel = dialog->actionBar()->negativeButton();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), u"Cancel"_s);
        cancel->click();
        // The second click comes before the event loop has run again, as a fast double click
        // might. It must not fire a second event, and the button must still exist to receive it.
        cancel->click();
        deliver();

        EXPECT_EQ(imagesCancelled.count, dealImages ? 1 : 0);
        EXPECT_EQ(printCancelled.count, dealImages ? 0 : 1);
        EXPECT_FALSE(window.layer()->isShowing(dealImages ? DealImagesDialog::tag() : PrintingDialog::tag()));
        EXPECT_EQ(window.layer()->popupCount(), 1) << "the dialog over it stays";
        // Removes the covering dialog, so that the next pass again finds exactly two popups.
        BWDialogHelper::dismiss();
    }
}

TEST(ProgressDialogs, TheTitleBarClosesTheImageDialogWithoutAnEvent)
{
    PreviewWindow window;
    EventCounter<DealImagesCancelEvent> cancelled;
    const QString title = u"The image is being generated, please wait..."_s;
    showDealImagesDialog(2, title, 3);
    auto *dialog = window.shown<DealImagesDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleBar()->titleLabel()->text(), title);
    // The long title wraps: the box keeps its width and the close button stays inside it.
    EXPECT_EQ(dialog->width(), BWAlertDialog::boxWidth);
    QWidget *close = dialog->titleBar()->closeButton();
    // Maps the button's right edge into the dialog's coordinates; a title that did not wrap could
    // push it past the dialog's width.
    EXPECT_LE(close->mapTo(dialog, QPoint(close->width(), 0)).x(), dialog->width());
    QTest::mouseClick(dialog->titleBar()->closeButton(), Qt::LeftButton);
    // Without this wait a wrongly fired cancel event could still be queued, and the zero count
    // below would prove nothing.
    deliver();
    EXPECT_FALSE(window.layer()->isShowing(DealImagesDialog::tag()));
    EXPECT_EQ(cancelled.count, 0);
    dismissDealImagesDialog(); // not shown: nothing happens
    EXPECT_EQ(window.layer()->popupCount(), 0);
}
