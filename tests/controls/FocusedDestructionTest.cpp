// Every control of the kit that can hold the keyboard focus is destroyed while it holds it: as a
// window of its own, as a child whose window is destroyed (the window closes during destruction),
// and as a child deleted alone from a window that stays. A dialog that goes while a field in it is
// focused takes these paths.

#include "custom/CustomRadioButton.h"
#include "custom/CustomTabView.h"
#include "design/BWButton.h"
#include "design/BWFocusNode.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogTextField.h"
#include "design/dialog/BWOverlayService.h"
#include "design/dialog/BWSinglePickerWidget.h"
#include "design/pagination/NumberPaginator.h"
#include "fluent/FlyoutController.h"
#include "fluent/FlyoutLayer.h"
#include "fluent/FluentDropDownButton.h"
#include "fluent/FluentMenuFlyoutItem.h"
#include "fluent/FluentNumberBox.h"
#include "fluent/FluentOneLineText.h"
#include "fluent/FluentTooltip.h"
#include "fluent/MouseConnection.h"
#include "label/LabelDropdownButton.h"
#include "label/LabelDropdownNumberBox.h"
#include "label/LabelNumberBox.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

// A host that keeps the focus node and the text of its field as members, as a screen does: they
// end before the host's widget part closes.
class DialogFieldHost : public QWidget
{
public:
    // The field gets the addresses of both members. They are already constructed here, since
    // members come before the constructor's body.
    explicit DialogFieldHost(QWidget *parent)
        : QWidget(parent)
    {
        (new QVBoxLayout(this))->addWidget(new BWDialogTextField(QStringLiteral("Name"), &_text, &_focus, 20));
    }

private:
    // Members end in reverse order, the focus node first and the text next. The field is a child
    // widget and is deleted only afterwards by QWidget's destructor, so for a while it outlives
    // both.
    BWTextEditingController _text;
    BWFocusNode _focus;
};

// The same with the kit's plain text field.
class TextFieldHost : public QWidget
{
public:
    TextFieldHost(int maxLines, QWidget *parent)
        : QWidget(parent)
    {
        // The line count is the only option that differs between the two cases using this host.
        BWTextFieldOptions options;
        options.maxLines = maxLines;
        (new QVBoxLayout(this))->addWidget(new BWTextField(&_text, &_focus, options));
    }

private:
    BWTextEditingController _text;
    BWFocusNode _focus;
};

// The three number box cases share these settings, so they differ only in where the buttons are
// placed.
FluentNumberBox *numberBox(SpinButtonPlacementMode mode, QWidget *parent)
{
    FluentNumberBoxOptions options;
    options.settings = {NumberKind::real, 12.0, 1, 10, 1, 0.0, 100.0};
    options.mode = mode;
    return new FluentNumberBox(options, parent);
}

FluentDropDownButtonOptions menuOptions()
{
    FluentDropDownButtonOptions options;
    // Title and item text are passed as functions that make a new label on each call, so no widget
    // exists until one is asked for.
    options.title = [] { return new FluentOneLineText(QStringLiteral("Font")); };
    options.items = {std::make_shared<FluentMenuFlyoutItem>(nullptr, [] {
        return new FluentOneLineText(QStringLiteral("Sans"));
    })};
    return options;
}

// The first widget inside `control` (itself included) that takes the focus by a click or a key.
QWidget *firstFocusable(QWidget *control)
{
    // The control itself has precedence over anything inside it.
    if (control->focusPolicy() != Qt::NoFocus)
        return control;
    const QList<QWidget *> inside = control->findChildren<QWidget *>();
    for (QWidget *w : inside) {
        // isVisibleTo asks whether the widget would show if the control did, so parts hidden
        // within the control are passed over whatever the state of the window around it.
        if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(control) && w->isEnabled())
            return w;
    }
    // The caller reports null as a failure, so a control with nothing to focus cannot pass
    // unnoticed.
    return nullptr;
}

// One control under test. The factory is called anew for each way of destruction, and its parent
// is null when the control is to be a window of its own.
struct ControlCase
{
    const char *name;
    std::function<QWidget *(QWidget *parent)> make;
    // Puts the control in the state to test and answers the widget that should hold the focus;
    // without it the first focusable widget inside takes it.
    std::function<QWidget *(QWidget *control)> engage;
};

// Building the list creates no widgets; it only collects the functions that do. A new control is
// covered by adding an entry here, with an engage function if the first focusable widget is not
// the one that matters.
QList<ControlCase> controlCases()
{
    return {
        {"FluentNumberBox inline", [](QWidget *p) { return numberBox(SpinButtonPlacementMode::inline_, p); }, {}},
        {"FluentNumberBox compact", [](QWidget *p) { return numberBox(SpinButtonPlacementMode::compact, p); }, {}},
        {"FluentNumberBox without buttons", [](QWidget *p) { return numberBox(SpinButtonPlacementMode::none, p); },
         {}},
        {"LabelNumberBox",
         [](QWidget *p) {
             LabelNumberBoxOptions options;
             options.settings = {NumberKind::real, 12.0, 1, 10, 1, 0.0, 190.0};
             options.unit = QStringLiteral("pt");
             options.caption = QStringLiteral("Size");
             return new LabelNumberBox(options, p);
         },
         {}},
        {"LabelDropdownNumberBox",
         [](QWidget *p) {
             LabelDropdownNumberBoxOptions options;
             options.value = 12.0;
             options.width = 120;
             return new LabelDropdownNumberBox(options, p);
         },
         {}},
        {"BWTextField one line", [](QWidget *p) { return new TextFieldHost(1, p); }, {}},
        {"BWTextField three lines", [](QWidget *p) { return new TextFieldHost(3, p); }, {}},
        {"BWDialogTextField", [](QWidget *p) { return new DialogFieldHost(p); }, {}},
        {"BWAlertDialog with a field",
         [](QWidget *p) {
             BWDialogActions actions;
             actions.positiveText = QStringLiteral("OK");
             actions.negativeText = QStringLiteral("Cancel");
             // The host starts without a parent and so counts as a top-level widget until it is
             // taken into the dialog. If it stayed behind, the final comparison of windows would
             // show it.
             return new BWAlertDialog(new DialogFieldHost(nullptr), actions, {}, p);
         },
         {}},
        {"BWSinglePickerWidget",
         [](QWidget *p) {
             return new BWSinglePickerWidget({QStringLiteral("A4"), QStringLiteral("Letter")}, 0, {}, [](int) {}, p);
         },
         [](QWidget *control) {
             // The picker is given an extra line edit to hold the focus. It needs its own show()
             // because the picker is already visible when engage runs.
             auto *edit = new QLineEdit(control);
             edit->show();
             return edit;
         }},
        {"BWButton",
         [](QWidget *p) {
             BWButtonOptions options;
             options.text = QStringLiteral("Save");
             return new BWButton(options, p);
         },
         {}},
        {"CustomRadioButton", [](QWidget *p) { return new CustomRadioButton({true, [](bool) {}, QStringLiteral("A")}, p); },
         {}},
        {"NumberPaginator as a drop-down",
         [](QWidget *p) {
             NumberPaginatorUIConfig config;
             config.mode = ContentDisplayMode::dropDown;
             auto *paginator = new NumberPaginator(config, p);
             paginator->resize(400, 48);
             paginator->setPages(10, 3, true, true);
             return paginator;
         },
         {}},
        {"FluentDropDownButton with its menu open",
         [](QWidget *p) { return new FluentDropDownButton(menuOptions(), p); },
         [](QWidget *control) -> QWidget * {
             // By now the control is in its final place, so window() is the control itself in the
             // first way of destruction and the surrounding window in the other two. The service
             // is installed there before the menu opens.
             BWOverlayService::install(control->window(), {});
             auto *button = static_cast<FluentDropDownButton *>(control);
             button->open();
             // The focus goes to the layer and not to the button. The layer must therefore be gone
             // after the button's deletion too, or the check on the focused widget fails.
             return button->controller()->layer();
         }},
        {"LabelDropdownButton",
         [](QWidget *p) {
             LabelDropdownButtonOptions options;
             options.texts = QStringList{QStringLiteral("Left"), QStringLiteral("Right")};
             options.selectedIndex = 0;
             return new LabelDropdownButton(options, p);
         },
         [](QWidget *control) {
             // Returning the control puts the focus on the very widget that is deleted, not on one
             // of its children.
             control->setFocusPolicy(Qt::StrongFocus);
             return control;
         }},
        {"FluentTooltip showing its bubble",
         [](QWidget *p) { return new FluentTooltip(QStringLiteral("Close tab"), new QLineEdit, {}, p); },
         [](QWidget *control) {
             auto *tooltip = static_cast<FluentTooltip *>(control);
             // The bubble is open when the destruction begins, which gives the later check for an
             // empty list of opened tooltips something to prove.
             tooltip->ensureTooltipVisible();
             return tooltip->child();
         }},
        {"CustomTabView with a focused page",
         [](QWidget *p) {
             auto *view = new CustomTabView({[](int) {}, [] {}, nullptr, {}}, p);
             QList<FluentTab> tabs;
             for (int i = 0; i < 3; ++i) {
                 FluentTab tab;
                 tab.text = QStringLiteral("Label %1").arg(i + 1);
                 tab.body = new QLineEdit;
                 tabs << tab;
             }
             view->setTabs(tabs, 1);
             // The page index used by engage below has to agree with the 1 passed to setTabs,
             // because focusIn waits until the page is visible.
             return view;
         },
         [](QWidget *control) { return static_cast<CustomTabView *>(control)->tabs().at(1).body.data(); }},
    };
}

// The test body has one branch for each value, and the instantiation at the end lists each of
// them; a new value needs both and a name.
enum class Destruction { theControlAsAWindow, theWindowAroundIt, theControlAlone };

class FocusedDestructionTest : public ::testing::TestWithParam<Destruction>
{
protected:
    // Set in the constructor so that it holds before the test body makes its first control.
    FocusedDestructionTest() { setMouseConnected(true); }

    // Shows `window`, focuses the control and answers the focused widget.
    static QPointer<QWidget> focusIn(QWidget *window, QWidget *control, const ControlCase &c)
    {
        window->resize(600, 400);
        window->show();
        // Keyboard focus belongs to the active window, so without activation focusWidget() would
        // not report the target.
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << c.name;
        // Engage runs only after the window is shown and active, since opening a menu or a bubble
        // relies on that state.
        QWidget *target = c.engage ? c.engage(control) : firstFocusable(control);
        EXPECT_NE(target, nullptr) << c.name;
        // EXPECT_NE records the failure but does not stop, so null has to be caught before it is
        // used below.
        if (!target)
            return nullptr;
        if (!waitFor([&] { return target->isVisible(); }))
            ADD_FAILURE() << c.name << ": the widget to focus is not shown";
        target->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() == target; })) << c.name;
        // Returned as a guarded pointer, so the caller can see after the destruction whether the
        // widget is gone.
        return target;
    }

    // processEvents alone does not deliver deleteLater requests made outside a running event loop,
    // so they are sent explicitly. The second pass catches objects whose deletion was requested by
    // the work that processEvents ran.
    static void letDeferredWorkRun()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST_P(FocusedDestructionTest, EveryControlGoesWhileItHoldsTheFocus)
{
    // Taken once before the first case and compared after each one, so a leftover window is
    // reported from the case that caused it onwards.
    const QList<QWidget *> windowsBefore = QApplication::topLevelWidgets();
    for (const ControlCase &c : controlCases()) {
        // Both pointers clear themselves when their widget dies, which is how the checks at the
        // end of the loop detect it.
        QPointer<QWidget> control;
        QPointer<QWidget> focused;
        switch (GetParam()) {
        case Destruction::theControlAsAWindow:
            control = c.make(nullptr);
            // The control plays both parts, as the window to show and as the control to focus.
            focused = focusIn(control, control, c);
            delete control.data();
            break;
        case Destruction::theWindowAroundIt: {
            auto *window = new QWidget;
            control = c.make(window);
            (new QVBoxLayout(window))->addWidget(control);
            focused = focusIn(window, control, c);
            // Only the window is deleted by hand; the control goes with it as its child while the
            // focus is still inside.
            delete window;
            break;
        }
        case Destruction::theControlAlone: {
            // On the stack, so it lives through the checks in this branch and ends at the closing
            // brace, before the check for leftover windows.
            QWidget window;
            auto *layout = new QVBoxLayout(&window);
            // This field stays when the control is deleted and later shows that the window still
            // takes input.
            auto *before = new QLineEdit(&window);
            layout->addWidget(before);
            control = c.make(&window);
            layout->addWidget(control);
            focused = focusIn(&window, control, c);
            delete control.data();
            // Work the control left behind has to run while the window still exists, since that is
            // the state being tested.
            letDeferredWorkRun();
            QWidget *now = QApplication::focusWidget();
            // Having no focus at all is accepted, as is any widget of the same window.
            EXPECT_TRUE(now == nullptr || now->window() == &window) << c.name << ": the focus left the window";
            // The window goes on working: a key reaches the field that remains.
            before->setFocus();
            QTest::keyClicks(before, QStringLiteral("ok"));
            // The text must match exactly, so a key that is lost or handled twice fails here.
            EXPECT_EQ(before->text(), QStringLiteral("ok")) << c.name;
            break;
        }
        }
        letDeferredWorkRun();
        // For the first two ways this proves the control's end; when it is deleted alone, its
        // parent must not have kept it alive either.
        EXPECT_TRUE(control.isNull()) << c.name;
        EXPECT_TRUE(focused.isNull()) << c.name;
        EXPECT_TRUE(FluentTooltip::openedTooltips().empty()) << c.name;
        EXPECT_EQ(QApplication::topLevelWidgets(), windowsBefore) << c.name << ": a window was left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(Kit, FocusedDestructionTest,
                         ::testing::Values(Destruction::theControlAsAWindow, Destruction::theWindowAroundIt,
                                           Destruction::theControlAlone),
                         [](const auto &info) {
                             // The returned text becomes the last part of the test's name, for
                             // which GoogleTest accepts only letters, digits and underscores and
                             // requires distinct values.
                             switch (info.param) {
                             case Destruction::theControlAsAWindow:
                                 return "ControlAsAWindow";
                             case Destruction::theWindowAroundIt:
                                 return "WindowAroundIt";
                             case Destruction::theControlAlone:
                                 return "ControlAlone";
                             }
                             // Reached only for a value outside the enum; it gives every path a
                             // return.
                             return "";
                         });
