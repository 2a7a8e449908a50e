/*
 * Opens popups through the dialog helper or the overlay layer on a real window, works them with
 * mouse and keys, and checks the answers that come back. The helper is never handed the layer, so
 * the fixture has to install it on the window before a popup can show. A test then fetches the
 * view in the topmost frame, acts on it and reads the future. An empty optional means the popup
 * closed without an answer. Futures settle as a popup closes, but its view leaves the window
 * later, so tests on lifetime wait for the two separately.
 */
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/BWLoadingWidget.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"
#include "design/BWToastWidget.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogFrame.h"
#include "design/dialog/BWDialogHelper.h"
#include "design/dialog/BWDialogTextField.h"
#include "design/dialog/BWDialogTitleBar.h"
#include "design/dialog/BWSinglePickerDialog.h"
#include "design/dialog/BWSinglePickerWidget.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

// A shown window with an overlay layer on it, built anew for each test. The layer belongs to the
// window's life, so the pointer must not be used once the window has been reset.
struct DialogTest : ::testing::Test
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    BWOverlayService *layer = nullptr;

    DialogTest()
    {
        // The size matters to tests that place widgets by fixed coordinates, such as a button at y
        // 600 with a popup above it.
        window->resize(1000, 700);
        window->show();
        BWOverlayService::Config config;
        config.loadingView = [](const QString &text) { return new BWLoadingWidget(text); };
        config.toastView = [](const QString &text) { return new BWToastWidget(text); };
        layer = BWOverlayService::install(window.get(), config);
        // Only one key has a text here and other keys give an empty string. Alerts opened without
        // a title rely on this one to show "Tip".
        BWTranslation::install([](const QString &key) {
            return key == QStringLiteral("generic_tip") ? QStringLiteral("Tip") : QString();
        });
    }

    // The translator is installed through a static call and would outlast the fixture, so an empty
    // function takes its place before the next test.
    ~DialogTest() override { BWTranslation::install({}); }

    // The view inside the frame of the most recent popup.
    template<typename View>
    View *top() const
    {
        // Null when no popup is open, when the topmost one has no dialog frame, or when it holds
        // another kind of view. Callers can therefore use the cast itself to check which popup is
        // on top.
        auto *frame = qobject_cast<BWDialogFrame *>(layer->topView());
        return frame ? qobject_cast<View *>(frame->content()) : nullptr;
    }

    void clickMask() const
    {
        // Needs an open popup, since the click goes to the parent of its view. The point (3, 3) is
        // in the corner, away from where the tests' popups sit, so it hits the surface around the
        // frame and not the frame.
        QWidget *host = layer->topView()->parentWidget();
        QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(3, 3));
    }

    QString toastText() const
    {
        // An empty string stands for no toast as well as for a toast without text, so tests
        // compare with the text they expect.
        auto *toast = qobject_cast<BWToastWidget *>(layer->toastView());
        return toast ? toast->message() : QString();
    }
};

template<typename T>
std::optional<T> awaited(const QFuture<std::optional<T>> &future)
{
    // A timeout has to be recorded as a failure of its own. It also returns an empty optional,
    // which many tests expect as the proper answer, and they would otherwise pass on a popup that
    // never closed.
    if (!waitFor([&] { return future.isFinished(); }))
        ADD_FAILURE() << "the popup's result never came";
    // Asking an unfinished future for its result would block the test for good, so the result is
    // read only once it is there.
    return future.isFinished() ? future.result() : std::nullopt;
}

} // namespace

TEST_F(DialogTest, MessageAlertYieldsThePressedButtonAndNothingOtherwise)
{
    // The four ways out of a message alert. Only the two buttons carry an answer, while the mask
    // and the close button give an empty optional.
    enum class Close { positive, negative, mask, closeButton };
    const struct
    {
        Close how;
        std::optional<BWDialogButtonType> result;
    } cases[] = {
        {Close::positive, BWDialogButtonType::positive},
        {Close::negative, BWDialogButtonType::negative},
        {Close::mask, std::nullopt},
        {Close::closeButton, std::nullopt},
    };
    for (const auto &c : cases) {
        // A new alert for each round, because the one before was closed by its own case. The empty
        // last argument leaves the title to the translator.
        auto future = BWDialogHelper::showMessageAlertDialog(QStringLiteral("Delete?"), QStringLiteral("Delete"), {});
        auto *alert = top<BWAlertDialog>();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->titleBar()->titleLabel()->text(), QStringLiteral("Tip"));
        switch (c.how) {
        case Close::positive:
            QTest::mouseClick(alert->actionBar()->positiveButton(), Qt::LeftButton);
            break;
        case Close::negative:
            QTest::mouseClick(alert->actionBar()->negativeButton(), Qt::LeftButton);
            break;
        case Close::mask:
            clickMask();
            break;
        case Close::closeButton:
            QTest::mouseClick(alert->titleBar()->closeButton(), Qt::LeftButton);
            break;
        }
        // The number printed on failure is the place in the enum, so 2 means the mask and 3 the
        // close button.
        EXPECT_EQ(awaited(future), c.result) << int(c.how);
        // The popup must be gone from the count as well, or the next round could find this alert
        // on top instead of its own.
        EXPECT_EQ(layer->popupCount(), 0);
    }
}

TEST_F(DialogTest, AlertButtonsFollowWarningAndHideFlags)
{
    BWMessageAlertOptions options;
    options.warning = true;
    options.hideNegative = true;
    auto future = BWDialogHelper::showMessageAlertDialog(QStringLiteral("Sure?"), QStringLiteral("Yes"),
                                                         QStringLiteral("Remove"), options);
    auto *alert = top<BWAlertDialog>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->titleBar()->titleLabel()->text(), QStringLiteral("Remove"));
    // A hidden button is not made at all: the getter gives null, so code that uses the action bar
    // has to check before touching it.
    EXPECT_EQ(alert->actionBar()->negativeButton(), nullptr);
    ASSERT_NE(alert->actionBar()->positiveButton(), nullptr);
    EXPECT_EQ(alert->actionBar()->positiveButton()->fill().rgba(), 0xFFFF5252u);
    EXPECT_EQ(alert->width(), BWAlertDialog::boxWidth);
    // Closing without a value is the same to the waiter as a click on the mask: the future
    // finishes with an empty optional.
    BWDialogHelper::dismiss();
    EXPECT_EQ(awaited(future), std::nullopt);
}

TEST_F(DialogTest, AMessageTooLongForTheDialogScrollsWhileItsQuestionStaysInView)
{
    // The height the label needs for its text when wrapped at its present width. A label that is
    // lower than this cuts its text off.
    const auto heightOf = [](const QLabel *label) { return label->heightForWidth(label->width()); };
    // Two hundred lines need far more height than the dialog may take, so the second case must
    // scroll, while the first has two lines and must not.
    QStringList names;
    for (int n = 1; n <= 200; ++n)
        names << QStringLiteral("• CODE39 \"SN%1\"").arg(n);
    const struct
    {
        const char *name;
        QString message;
        bool scrolls;
    } cases[] = {
        {"a short message", QStringLiteral("One code is too dense:\n• CODE39 \"SN1\""), false},
        {"200 lines", QStringLiteral("These codes are too dense:\n") + names.join(QLatin1Char('\n')), true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        BWMessageAlertOptions options;
        options.question = QStringLiteral("Print anyway?");
        auto future = BWDialogHelper::showMessageAlertDialog(row.message, QStringLiteral("Print"), {}, options);
        auto *alert = top<BWAlertDialog>();
        ASSERT_NE(alert, nullptr);
        auto *body = qobject_cast<BWAlertMessageWidget *>(alert->content());
        ASSERT_NE(body, nullptr);
        // The limit holds for both messages: the long one has to scroll inside the dialog instead
        // of making it taller.
        EXPECT_LE(alert->height(), BWAlertDialog::maxHeight);

        // The question whole, inside the dialog and under the message.
        QLabel *question = body->questionLabel();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->text(), QStringLiteral("Print anyway?"));
        EXPECT_TRUE(question->isVisible());
        EXPECT_GE(question->height(), heightOf(question));
        // The question's rectangle in the dialog's own coordinates, which is what lets it be
        // compared with the dialog's bounds and with the message area.
        const QRect asking(question->mapTo(alert, QPoint(0, 0)), question->size());
        EXPECT_TRUE(alert->rect().contains(asking));
        QScrollArea *area = body->messageArea();
        // The mapped point lies on the lower edge of the message area. It may touch the top of the
        // question but not pass it, so the two never overlap.
        EXPECT_LE(area->mapTo(alert, QPoint(0, area->height())).y(), asking.top());

        // The message from its first line; all of it shown, or the rest a turn of the wheel away.
        QLabel *message = body->messageLabel();
        EXPECT_EQ(message->text(), row.message);
        // Zero means the message starts at the top edge of the viewport, so the dialog opens on
        // the first line and not scrolled part of the way.
        EXPECT_EQ(message->mapTo(area->viewport(), QPoint(0, 0)).y(), 0);
        QScrollBar *bar = area->verticalScrollBar();
        // A scroll bar has a maximum above 0 only when the content is higher than the viewport, so
        // this tells whether there is anything to scroll.
        EXPECT_EQ(bar->maximum() > 0, row.scrolls);
        if (!row.scrolls) {
            EXPECT_GE(area->viewport()->height(), heightOf(message)) << "a short message shows whole";
        } else {
            const QPoint at = area->viewport()->rect().center();
            // One notch of the wheel towards the user: Qt counts 120 units a notch, and a negative
            // y moves the view down the content.
            QWheelEvent wheel(at, area->viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            // Sent directly and handled before the call returns, so the bar can be read on the
            // next line without a wait.
            QApplication::sendEvent(area->viewport(), &wheel);
            EXPECT_GT(bar->value(), 0) << "the wheel scrolls the message";
            EXPECT_TRUE(question->isVisible());
        }
        BWDialogHelper::dismiss();
        EXPECT_EQ(awaited(future), std::nullopt);
    }
}

TEST_F(DialogTest, InputAlertWithEmptyTextShowsAToastAndStaysOpen)
{
    auto future = BWDialogHelper::showInputAlertDialog(QStringLiteral("Enter a title"), 20, QStringLiteral("取消"),
                                                       QStringLiteral("确定"), QString(), QStringLiteral("Rename"));
    auto *alert = top<BWAlertDialog>();
    ASSERT_NE(alert, nullptr);
    // The field is still empty, so the press is refused: the hint comes up as a toast, the future
    // stays open and the popup still counts.
    QTest::mouseClick(alert->actionBar()->positiveButton(), Qt::LeftButton);
    EXPECT_EQ(toastText(), QStringLiteral("Enter a title"));
    EXPECT_FALSE(future.isFinished());
    EXPECT_EQ(layer->popupCount(), 1);

    auto *field = qobject_cast<BWDialogTextField *>(alert->content());
    ASSERT_NE(field, nullptr);
    // Two spaces show where the line is drawn. Only an empty text is refused, and what was typed
    // is returned without trimming.
    QTest::keyClicks(field->textField()->lineEdit(), QStringLiteral("  "));
    QTest::mouseClick(alert->actionBar()->positiveButton(), Qt::LeftButton);
    EXPECT_EQ(awaited(future), QStringLiteral("  ")) << "blank text is taken unchanged";
}

TEST_F(DialogTest, InputAlertShowsTheGivenTextInTheCallersHolder)
{
    // The holder lives on the stack, so the dialog may use it but must not delete it. It starts as
    // "old" to show that the text given to the call replaces what the holder had.
    BWTextEditingController holder(QStringLiteral("old"));
    BWInputAlertOptions options;
    options.textEditingController = &holder;
    auto future = BWDialogHelper::showInputAlertDialog(QStringLiteral("hint"), 10, QStringLiteral("取消"),
                                                       QStringLiteral("确定"), QStringLiteral("Label 1"), {}, options);
    auto *field = qobject_cast<BWDialogTextField *>(top<BWAlertDialog>()->content());
    EXPECT_EQ(field->textField()->lineEdit()->text(), QStringLiteral("Label 1"));
    EXPECT_TRUE(field->hasText());

    // Cancelling answers nothing although the field has text. The text itself stays in the holder,
    // where the caller can still read it after the dialog has closed.
    QTest::mouseClick(top<BWAlertDialog>()->actionBar()->negativeButton(), Qt::LeftButton);
    EXPECT_EQ(awaited(future), std::nullopt);
    EXPECT_EQ(holder.text(), QStringLiteral("Label 1")) << "the caller's holder outlives the dialog";
}

TEST_F(DialogTest, InputAlertThatStaysOpenAnswersWhoeverClosesItByTag)
{
    int positives = 0;
    BWInputAlertOptions options;
    // With this off, the positive button only runs the handler. The popup stays and its future
    // remains open until somebody closes it, here through the tag.
    options.dismissAfterClick = false;
    options.tag = QStringLiteral("TemplateTitle");
    options.onPositive = [&](QWidget *context) {
        EXPECT_NE(context, nullptr);
        ++positives;
    };
    auto future = BWDialogHelper::showInputAlertDialog(QStringLiteral("Title"), 20, QStringLiteral("取消"),
                                                       QStringLiteral("确定"), QStringLiteral("Draft"), {}, options);
    auto other = BWDialogHelper::showMessageAlertDialog(QStringLiteral("On top"), QStringLiteral("OK"), {});
    // No popup has this tag, so nothing closes and the value is dropped. It does not fall back to
    // the topmost popup, hence the count of 2.
    BWDialogHelper::dismiss(QStringLiteral("wrong type ignored"), QStringLiteral("nobody"));
    EXPECT_EQ(layer->popupCount(), 2);

    // Press positive on the input alert beneath the message alert.
    QList<BWAlertDialog *> alerts = window->findChildren<BWAlertDialog *>();
    BWAlertDialog *titleDialog = nullptr;
    for (BWAlertDialog *alert : alerts) {
        if (qobject_cast<BWDialogTextField *>(alert->content()))
            titleDialog = alert;
    }
    ASSERT_NE(titleDialog, nullptr);
    // Clicked directly, since the message alert lies over this one and a press at that place in
    // the window is not what is tested.
    titleDialog->actionBar()->positiveButton()->click();
    EXPECT_EQ(positives, 1);
    EXPECT_TRUE(layer->isShowing(QStringLiteral("TemplateTitle")));

    // A tag reaches a popup that is not on top. The value has the type this future waits for, so
    // it becomes the answer although the positive button never closed the dialog.
    BWDialogHelper::dismiss(QStringLiteral("Final title"), QStringLiteral("TemplateTitle"));
    EXPECT_EQ(awaited(future), QStringLiteral("Final title"));
    EXPECT_FALSE(other.isFinished()) << "the other popup's waiter is untouched";
    // Only the message alert is left, so a call without a tag goes to it and the button type
    // becomes its answer.
    BWDialogHelper::dismissWith(BWDialogButtonType::positive);
    EXPECT_EQ(awaited(other), BWDialogButtonType::positive);
}

TEST_F(DialogTest, UntaggedDismissClosesLoadingFirstAndNeverAToast)
{
    auto alert = BWDialogHelper::showMessageAlertDialog(QStringLiteral("Message"), QStringLiteral("OK"), {});
    auto loading = layer->showLoading(QStringLiteral("Loading"));
    BWDialogHelper::showToast(QStringLiteral("Hello"));
    // Opened after the loading view on purpose. If popups simply closed in reverse order, this
    // dialog would go first, and the next dismiss shows that loading does.
    auto dialog = BWDialogHelper::showCenterDialog<int>(new QLabel(QStringLiteral("later")));
    EXPECT_TRUE(layer->loadingShowing());

    BWDialogHelper::dismiss();
    EXPECT_TRUE(waitFor([&] { return loading.isFinished(); }));
    EXPECT_FALSE(layer->loadingShowing());
    EXPECT_FALSE(dialog.isFinished());

    // With loading gone, the most recent popup takes the value: 7 answers the dialog, and the
    // alert below it waits for the call after.
    BWDialogHelper::dismiss(7);
    EXPECT_EQ(awaited(dialog), 7);
    BWDialogHelper::dismiss();
    EXPECT_EQ(awaited(alert), std::nullopt);
    // False means there was nothing to close. The toast is still up at this point, which shows
    // that it does not count as a popup to dismiss.
    EXPECT_FALSE(layer->dismiss());
    EXPECT_EQ(toastText(), QStringLiteral("Hello"));
}

TEST_F(DialogTest, AfterClosedRunsOnceTheClosedPopupsHaveLeftTheWindow)
{
    // These pointers turn null when the labels are destroyed, which is how the test sees that the
    // views have really left.
    const QPointer<QLabel> first = new QLabel(QStringLiteral("first"));
    const QPointer<QLabel> second = new QLabel(QStringLiteral("second"));
    auto firstResult = BWDialogHelper::showCenterDialog<int>(first.data());
    auto secondResult = BWDialogHelper::showCenterDialog<int>(second.data());
    // The latest popup closes first, so 2 goes to the second dialog and 1 to the first.
    BWDialogHelper::dismiss(2);
    BWDialogHelper::dismiss(1);
    EXPECT_TRUE(firstResult.isFinished() && secondResult.isFinished()) << "the answers come as the popups close";
    // This has to hold for the test to mean anything: if the views were gone already, the callback
    // would have nothing to wait for.
    ASSERT_FALSE(first.isNull() || second.isNull()) << "their views leave the window later";
    bool ran = false;
    bool viewsLeft = true;
    BWDialogHelper::afterClosed(window.get(), [&] {
        ran = true;
        // Looked up inside the callback, because what counts is the state at the moment it runs.
        // The flag starts as true, so a callback that never ran could not pass.
        viewsLeft = !first.isNull() || !second.isNull();
    });
    EXPECT_FALSE(ran) << "never inside the caller";
    EXPECT_TRUE(waitFor([&] { return ran; }));
    EXPECT_FALSE(viewsLeft);

    // Nothing closing: on the next turn of the event loop.
    ran = false;
    BWDialogHelper::afterClosed(window.get(), [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(waitFor([&] { return ran; }));

    // A context that goes first hears nothing; one that stays hears after it would have.
    BWDialogHelper::showCenterDialog<int>(new QLabel(QStringLiteral("third")));
    BWDialogHelper::dismiss();
    auto *gone = new QObject;
    bool goneHeard = false;
    BWDialogHelper::afterClosed(gone, [&] { goneHeard = true; });
    delete gone;
    ran = false;
    BWDialogHelper::afterClosed(window.get(), [&] { ran = true; });
    EXPECT_TRUE(waitFor([&] { return ran; }));
    EXPECT_FALSE(goneHeard);
}

TEST_F(DialogTest, ClearButtonFollowsTheText)
{
    auto future = BWDialogHelper::showInputAlertDialog(QStringLiteral("hint"), 10, QStringLiteral("取消"),
                                                       QStringLiteral("确定"), QString(), {});
    auto *field = qobject_cast<BWDialogTextField *>(top<BWAlertDialog>()->content());
    ASSERT_NE(field, nullptr);
    // Taken while the clear button is hidden. The field must keep this size after the button has
    // come and gone, so that the dialog does not jump while the user types.
    const QSize before = field->size();
    EXPECT_FALSE(field->clearButton()->isVisible());
    QTest::keyClicks(field->textField()->lineEdit(), QStringLiteral("a"));
    EXPECT_TRUE(field->clearButton()->isVisible());
    QTest::mouseClick(field->clearButton(), Qt::LeftButton);
    EXPECT_EQ(field->textField()->lineEdit()->text(), QString());
    EXPECT_FALSE(field->clearButton()->isVisible());
    EXPECT_EQ(field->size(), before);
    BWDialogHelper::dismiss();
    // The answer is of no interest here. The wait only makes sure that the popup has finished
    // before the fixture is torn down.
    awaited(future);
}

TEST_F(DialogTest, CentredPickerChoosesThroughItsAttachedList)
{
    const QList<int> sizes{12, 14, 16, 18};
    BWSinglePickerOptions options;
    // Counted from 0, so 1 selects 14 and the field starts with "14 pt".
    options.selectedIndex = 1;
    // The function only makes the texts shown. The future gives back the element itself, so
    // choosing the last entry answers 18 and neither 3 nor "18 pt".
    auto future = BWDialogHelper::showSinglePickerDialog<int>(
        [](const int &size) { return QStringLiteral("%1 pt").arg(size); }, sizes, options);
    auto *picker = top<BWSinglePickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selectionText()->text(), QStringLiteral("14 pt"));

    // The press opens a second popup over the dialog, so from here until a cell is chosen top()
    // finds the list and not the picker.
    QTest::mouseClick(picker->selectionField(), Qt::LeftButton);
    auto *list = top<BWSinglePickerWidget>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->cells().size(), 4);
    EXPECT_EQ(list->width(), picker->selectionField()->width()) << "as wide as the field";
    QTest::mouseClick(list->cells()[3], Qt::LeftButton);
    // Choosing a cell closes only the list. Its choice is waited for in the field, and the dialog
    // must then be on top again, still without an answer until the positive button is pressed.
    EXPECT_TRUE(waitFor([&] { return picker->selectionText()->text() == QStringLiteral("18 pt"); }));
    EXPECT_EQ(top<BWSinglePickerDialog>(), picker);

    auto *bar = picker->findChild<BWDialogActionBar *>();
    QTest::mouseClick(bar->positiveButton(), Qt::LeftButton);
    EXPECT_EQ(awaited(future), 18);
}

TEST_F(DialogTest, CentredPickerWithoutChoiceAsksForOne)
{
    // Without options there is no selected entry. The same prompt serves as the field's text and
    // as the toast when positive is pressed too early, and the dialog stays open for another try.
    auto future = BWDialogHelper::showSinglePickerDialog<QString>(
        [](const QString &s) { return s; }, {QStringLiteral("A"), QStringLiteral("B")});
    auto *picker = top<BWSinglePickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selectionText()->text(), QStringLiteral("请选择"));
    auto *bar = picker->findChild<BWDialogActionBar *>();
    QTest::mouseClick(bar->positiveButton(), Qt::LeftButton);
    EXPECT_EQ(toastText(), QStringLiteral("请选择"));
    EXPECT_FALSE(future.isFinished());
    QTest::mouseClick(bar->negativeButton(), Qt::LeftButton);
    EXPECT_EQ(awaited(future), std::nullopt);
}

TEST_F(DialogTest, AttachedPickerSitsBelowItsTarget)
{
    // Made after the window was shown and never shown itself, so it has a geometry but has not
    // been laid out. That is what leads to the default width checked below.
    auto *target = new QWidget(window.get());
    target->setGeometry(400, 100, 120, 30);
    BWSinglePickerOptions options;
    // A target makes this a list attached to that widget, where the call without one opens a
    // centred dialog.
    options.targetContext = target;
    // Out of range, as there is a single entry at index 0. The list must open all the same.
    options.selectedIndex = 9;
    auto future = BWDialogHelper::showSinglePickerDialog<QString>(
        [](const QString &s) { return s; }, {QStringLiteral("x")}, options);
    auto *list = top<BWSinglePickerWidget>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->width(), 300) << "a target that was never laid out gives the default width";
    const QRect frame = layer->topView()->geometry();
    // The target starts at y 100 and is 30 high, so the list begins at 130, directly under it.
    EXPECT_EQ(frame.top(), 130);
    // Both centres are rounded to whole pixels, so they may differ by one.
    EXPECT_NEAR(frame.center().x(), target->geometry().center().x(), 1);
    clickMask();
    EXPECT_EQ(awaited(future), std::nullopt);
}

TEST_F(DialogTest, PenetratingPopupLetsClicksThroughAndStays)
{
    int clicks = 0;
    BWButtonOptions pressable;
    pressable.onPressed = [&] { ++clicks; };
    auto *below = new BWButton(pressable, window.get());
    below->setGeometry(10, 600, 80, 40);
    below->show();
    BWAttachOptions options;
    bool dismissed = false;
    options.onDismiss = [&] { dismissed = true; };
    // Such a popup does not take the mouse from what lies under it, and a click elsewhere does not
    // close it. Here it goes only when dismissed by its tag.
    options.usePenetrate = true;
    options.tag = QStringLiteral("hint");
    auto future = BWDialogHelper::showAttach<int>(below, new QLabel(QStringLiteral("tip")), Qt::AlignTop | Qt::AlignLeft,
                                                  options);
    EXPECT_EQ(layer->topView()->geometry().left(), 10);
    // The button starts at y 600, and the bottom of a QRect is its last row of pixels, so 599
    // means that the popup sits right on top of it without a gap.
    EXPECT_EQ(layer->topView()->geometry().bottom(), 599);
    // The real check that clicks get through. QTest hands the click below straight to the button,
    // so only this lookup would notice a layer lying over it.
    QWidget *at = window->childAt(QPoint(50, 620));
    ASSERT_EQ(at, below);
    QTest::mouseClick(below, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(layer->isShowing(QStringLiteral("hint")));
    // An empty value answers nothing, but the popup did close, so the dismiss handler has to run
    // as well.
    BWDialogHelper::dismiss({}, QStringLiteral("hint"));
    EXPECT_EQ(awaited(future), std::nullopt);
    EXPECT_TRUE(dismissed);
}

TEST_F(DialogTest, PopupsStillOpenWhenTheWindowGoesAnswerNothing)
{
    auto alert = BWDialogHelper::showMessageAlertDialog(QStringLiteral("Unsaved"), QStringLiteral("OK"), {});
    auto loading = layer->showLoading();
    // The window goes with both popups still open. Their futures must finish all the same, or code
    // waiting for an answer would wait for good.
    window.reset();
    EXPECT_EQ(BWOverlayService::instance(), nullptr);
    EXPECT_EQ(awaited(alert), std::nullopt);
    EXPECT_TRUE(loading.isFinished());
    // Without a layer the call still returns a future that finishes empty, so callers need no
    // separate check before they open a dialog.
    EXPECT_EQ(awaited(BWDialogHelper::showCenterDialog<int>(new QLabel)), std::nullopt) << "no layer: nothing shows";
}

TEST_F(DialogTest, APopupWithAMaskKeepsTheKeysFromTheWindowUnderItAndGivesTheFocusBack)
{
    auto *field = new QLineEdit(window.get());
    field->setGeometry(10, 600, 200, 30);
    field->show();
    window->activateWindow();
    // Keyboard focus needs an active window. Without this wait the focus checks below would depend
    // on how quickly the platform activates it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const struct
    {
        const char *name;
        // The different ways to open a popup behind one signature, so that the same steps can run
        // on each of them.
        std::function<QFuture<QVariant>()> open;
        bool holdsKeyboard;
    } popups[] = {
        {"centred dialog", [&] { return layer->show([] { return new QLabel(QStringLiteral("Sure?")); }, true); }, true},
        {"attached list",
         [&] { return layer->showAttach(field, [] { return new QLabel(QStringLiteral("list")); }, {}); }, true},
        {"loading", [&] { return layer->showLoading(); }, true},
        {"hint that lets clicks through",
         [&] {
             BWAttachOptions options;
             options.usePenetrate = true;
             return layer->showAttach(field, [] { return new QLabel(QStringLiteral("tip")); }, {}, options);
         },
         false},
    };
    for (const auto &popup : popups) {
        SCOPED_TRACE(popup.name);
        // Emptied each round, so that a letter from an earlier one cannot be taken for a key that
        // got through.
        field->clear();
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        QFuture<QVariant> future = popup.open();
        // The key goes to whichever widget has the focus, as real typing would. Sending it to the
        // field directly would get past the very thing being tested.
        QWidget *keyboard = QApplication::focusWidget();
        ASSERT_NE(keyboard, nullptr);
        QTest::keyClicks(keyboard, QStringLiteral("y"));
        // A popup that holds the keyboard leaves the field empty. The hint that lets clicks
        // through must leave the focus alone, so there the letter arrives.
        EXPECT_EQ(field->text(), popup.holdsKeyboard ? QString() : QStringLiteral("y"));
        ASSERT_TRUE(layer->dismiss());
        EXPECT_TRUE(future.isFinished());
        EXPECT_TRUE(field->hasFocus()) << "the keyboard is back where it was";
    }
}
