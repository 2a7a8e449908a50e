/*
 * Drives number fields through key, mouse and wheel events in a shown window and checks the text
 * they show against what they report through their callbacks. The fixture opens one bounded field
 * and records its reports: typed text is reported when it is committed, while keys, wheel and
 * arrow buttons step and report at once. The other tests build their own controls, and those that
 * click the drop-down arrow first install the overlay service on the window.
 */
#include "design/dialog/BWOverlayService.h"
#include "fluent/FluentNumberBox.h"
#include "custom/CustomFlyoutTargetBuilder.h"
#include "fluent/FluentFlyoutListTitle.h"
#include "fluent/FluentMenuFlyout.h"
#include "fluent/FluentMenuFlyoutItem.h"
#include "label/DropdownNumberItems.h"
#include "label/ImageHoverButton.h"
#include "label/LabelDropdownNumberBox.h"
#include "label/LabelNumberBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A shown, active window with a number field and a plain line edit after it.
struct Window
{
    // Held by value: its destructor deletes the widgets the layout has parented to it, so a field
    // handed to show() needs no delete in the test.
    QWidget window;
    QLineEdit *other = nullptr;

    // Call it once per Window, since a widget accepts only one layout. A failed wait leaves just
    // this function and not the calling test, because a gtest ASSERT returns from where it stands.
    void show(QWidget *field, QSize size = {300, 200})
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        other = new QLineEdit(&window);
        layout->addWidget(other);
        window.resize(size);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// Selecting everything makes the first key replace the old text, so typing 191 over 12.0 leaves
// 191. Nothing is committed here; that is up to the caller.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A real field from 0 to 190 with one decimal, holding 12, in a shown window; `around` holds it
// when given.
class FontFieldTest : public ::testing::Test
{
protected:
    void open(QWidget *around = nullptr)
    {
        LabelNumberBoxOptions options;
        // After the start value come the steps, 1 for the arrow keys and 10 for Page Up, then one
        // decimal and the two bounds. Up takes 12 to 13, and Page Up goes on to 23.
        options.settings = {NumberKind::real, 12.0, 1, 10, 1, 0.0, 190.0};
        options.callbacks.onChanged = [this](NumberValue v) {
            changes << v;
            order << QStringLiteral("changed");
        };
        options.callbacks.onSubmitted = [this](NumberValue) { order << QStringLiteral("submitted"); };
        options.unit = QStringLiteral("pt");
        field = new LabelNumberBox(options);
        if (around)
            (new QVBoxLayout(around))->addWidget(field);
        w.show(around ? around : field);
        edit = field->numberBox()->lineEdit();
    }

    QList<NumberValue> changes;
    QStringList order;
    LabelNumberBox *field = nullptr;
    QLineEdit *edit = nullptr;
    // Declared last and so destroyed first: the widgets go while `changes` and `order`, which the
    // callbacks write to through `this`, still exist.
    Window w;
};

} // namespace

// 191 is over the bound of 190. It stands as typed and reports nothing until Tab moves the focus;
// then it is clamped, so the single report is 190.0 and the text is rewritten with its decimal.
TEST_F(FontFieldTest, TypedValueCommitsOnceWhenTheFocusLeaves)
{
    open();
    typeInto(edit, QStringLiteral("191"));
    EXPECT_EQ(edit->text(), QStringLiteral("191"));
    EXPECT_TRUE(changes.isEmpty());
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_TRUE(w.other->hasFocus());
    EXPECT_EQ(changes, QList<NumberValue>({190.0}));
    EXPECT_EQ(edit->text(), QStringLiteral("190.0"));
}

TEST_F(FontFieldTest, EnterReportsTheChangeThenTheSubmit)
{
    open();
    typeInto(edit, QStringLiteral("20.5"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(order, QStringList({QStringLiteral("changed"), QStringLiteral("submitted")}));
    EXPECT_EQ(changes, QList<NumberValue>({20.5}));
    // The filter refuses a second decimal and a sign.
    QTest::keyClicks(edit, QStringLiteral("5-"));
    EXPECT_EQ(edit->text(), QStringLiteral("20.5"));
}

TEST_F(FontFieldTest, WheelStepsOnlyWhileFocused)
{
    open();
    w.other->setFocus();
    // Sends one wheel notch (an angle delta of 120) straight to the edit and returns whether it
    // was accepted. An event left unaccepted can still serve a widget around the box, such as a
    // scrolling page.
    auto wheel = [&](QPoint delta) {
        QWheelEvent event(QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), QPoint(), delta, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit, &event);
        return event.isAccepted();
    };
    EXPECT_FALSE(wheel(QPoint(0, 120)));
    EXPECT_TRUE(changes.isEmpty());
    edit->setFocus();
    EXPECT_TRUE(wheel(QPoint(0, 120)));
    EXPECT_EQ(edit->text(), QStringLiteral("13.0"));
    // A horizontal scroll to the right steps down.
    EXPECT_TRUE(wheel(QPoint(-120, 0)));
    EXPECT_EQ(changes, QList<NumberValue>({13.0, 12.0}));
}

TEST_F(FontFieldTest, StepKeysStayInTheBox)
{
    // A parent that would react to the arrow keys if they reached it.
    struct KeyCounter : QWidget
    {
        int keys = 0;
        void keyPressEvent(QKeyEvent *event) override
        {
            ++keys;
            QWidget::keyPressEvent(event);
        }
    };
    auto *parent = new KeyCounter;
    open(parent);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Up);
    QTest::keyClick(edit, Qt::Key_PageUp);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(parent->keys, 0);
    EXPECT_EQ(changes, QList<NumberValue>({13.0, 23.0, 22.0}));
    // F2 is not a step key and does arrive at the parent. This shows that the zero above comes
    // from the box taking its keys, not from keys being unable to get there.
    QTest::keyClick(edit, Qt::Key_F2);
    EXPECT_EQ(parent->keys, 1);
}

TEST_F(FontFieldTest, PressOutsideCommitsAndArrowsStep)
{
    open();
    typeInto(edit, QStringLiteral("33"));
    // The click goes to the window itself, a plain widget that takes no focus when clicked. The
    // box therefore has to notice the outside press and give up its focus by itself.
    QTest::mouseClick(&w.window, Qt::LeftButton, {}, QPoint(290, 190));
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(changes, QList<NumberValue>({33.0}));

    auto *up = field->findChild<ImageHoverButton *>(QStringLiteral("arrowUp"));
    ASSERT_NE(up, nullptr);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("34.0"));
    EXPECT_EQ(changes, QList<NumberValue>({33.0, 34.0}));
}

TEST(NumberBoxWidgetTest, CompactPanelFloatsWhileFocused)
{
    QList<NumberValue> changes;
    FluentNumberBoxOptions options;
    options.settings = {NumberKind::whole, 5.0, 1, 10, 0, {}, {}};
    options.callbacks.onChanged = [&](NumberValue v) { changes << v; };
    options.mode = SpinButtonPlacementMode::compact;
    auto *box = new FluentNumberBox(options);
    box->setFixedHeight(32);
    Window w;
    w.show(box);
    w.other->setFocus();
    EXPECT_EQ(box->compactOverlay(), nullptr);
    box->lineEdit()->setFocus();
    QWidget *panel = box->compactOverlay();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), 60);
    // The right edges are level, as the panel is 60 wide and starts 60 before the box's end. With
    // the height fixed at 32 the box's middle is 16, and the panel's top lies 50 above that, at
    // -34.
    EXPECT_EQ(panel->mapTo(&w.window, QPoint(0, 0)), box->mapTo(&w.window, QPoint(box->width() - 60, 16 - 50)));
    // Pressing the panel is not a press outside: the box keeps its focus and steps.
    auto *up = panel->findChildren<QAbstractButton *>().value(0);
    ASSERT_NE(up, nullptr);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_TRUE(box->lineEdit()->hasFocus());
    EXPECT_EQ(changes, QList<NumberValue>({6.0}));
    w.other->setFocus();
    EXPECT_EQ(box->compactOverlay(), nullptr);
}

TEST(DropdownNumberBoxTest, ListOfWholeNumbersMarksTheTruncatedValue)
{
    // Both ends count, so 3 to 72 gives 72 - 3 + 1 = 70 items. The value 12.5 marks 12 alone; a
    // reversed range gives an empty list, and a missing value marks nothing.
    const QList<DropdownNumberItem> items = dropdownNumberItems(3, 72, 12.5);
    ASSERT_EQ(items.size(), 70);
    EXPECT_EQ(items.first().text, QStringLiteral("3"));
    EXPECT_EQ(items.last().value, 72);
    QList<int> marked;
    for (const auto &item : items) {
        if (item.selected)
            marked << item.value;
    }
    EXPECT_EQ(marked, QList<int>({12}));
    EXPECT_TRUE(dropdownNumberItems(10, 3, 5.0).isEmpty());
    for (const auto &item : dropdownNumberItems(3, 72, {}))
        EXPECT_FALSE(item.selected);
}

TEST(DropdownNumberBoxTest, ChoosingFromTheListReportsARealValue)
{
    QList<NumberValue> changes;
    QStringList texts;
    LabelDropdownNumberBoxOptions options;
    options.value = 12.5;
    options.width = 120;
    options.onChanged = [&](NumberValue v) { changes << v; };
    options.onTextChanged = [&](const QString &t) { texts << t; };
    auto *control = new LabelDropdownNumberBox(options);
    Window w;
    w.show(control, {300, 600});
    BWOverlayService::install(&w.window, {});

    QTest::mouseClick(control->arrow(), Qt::LeftButton);
    ASSERT_TRUE(control->listOpen());
    FlyoutLayer *layer = control->flyoutTarget()->controller()->layer();
    ASSERT_NE(layer, nullptr);
    auto *menu = qobject_cast<FluentMenuFlyout *>(layer->root()->content());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items().size(), 70u);
    const QRect box = layer->root()->box();
    EXPECT_EQ(box.width(), 100);
    EXPECT_LE(box.height(), 350);
    // Below the control, left-aligned.
    const QPoint corner = control->mapTo(&w.window, QPoint(0, control->height()));
    EXPECT_EQ(box.left(), corner.x());
    EXPECT_GE(box.top(), corner.y());

    // The list starts at 3, so number 12 is item 9. `menu` is captured by reference: once it is
    // fetched again after the second opening, the same lambda reads the new rows and not those of
    // the closed list.
    auto rowOf = [&](int number) {
        return std::static_pointer_cast<FluentMenuFlyoutItem>(menu->items().at(size_t(number - 3)))->row();
    };
    ASSERT_NE(rowOf(12), nullptr);
    EXPECT_TRUE(rowOf(12)->selected());
    EXPECT_FALSE(rowOf(10)->selected());
    EXPECT_EQ(rowOf(10)->height(), dropdownNumberRowHeight);

    QTest::mouseClick(rowOf(10), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !control->listOpen(); }));
    EXPECT_EQ(changes, QList<NumberValue>({10.0}));
    EXPECT_EQ(texts, QStringList({QStringLiteral("10.0")}));
    EXPECT_EQ(control->numberBox()->lineEdit()->text(), QStringLiteral("10.0"));

    // The next opening marks the chosen number.
    QTest::mouseClick(control->arrow(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return control->listOpen(); }));
    layer = control->flyoutTarget()->controller()->layer();
    menu = qobject_cast<FluentMenuFlyout *>(layer->root()->content());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(rowOf(10)->selected());
    EXPECT_FALSE(rowOf(12)->selected());
    layer->pop();

    // A typed value past the list's end is still accepted, up to the field's own bound.
    typeInto(control->numberBox()->lineEdit(), QStringLiteral("100"));
    QTest::keyClick(control->numberBox()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(changes.last(), NumberValue(100.0));
}

TEST(DropdownNumberBoxTest, DeletingTheBoxClosesItsOpenList)
{
    LabelDropdownNumberBoxOptions options;
    options.value = 12.0;
    auto *control = new LabelDropdownNumberBox(options);
    Window w;
    w.show(control);
    BWOverlayService::install(&w.window, {});
    QTest::mouseClick(control->arrow(), Qt::LeftButton);
    QPointer<FlyoutLayer> layer = control->flyoutTarget()->controller()->layer();
    ASSERT_TRUE(layer);
    delete control;
    // Either outcome counts: the layer was deleted, which turns the QPointer null, or it still
    // exists but has been popped.
    EXPECT_TRUE(layer.isNull() || layer->isPopped());
}

TEST(DropdownNumberBoxTest, DisabledArrowIsTintedAndInert)
{
    LabelDropdownNumberBoxOptions options;
    options.value = 12.0;
    options.enabled = false;
    auto *control = new LabelDropdownNumberBox(options);
    Window w;
    w.show(control);
    BWOverlayService::install(&w.window, {});
    QTest::mouseClick(control->arrow(), Qt::LeftButton);
    EXPECT_FALSE(control->listOpen());
    const QImage shown = control->arrow()->shownImage();
    bool tinted = false;
    for (int y = 0; y < shown.height() && !tinted; ++y) {
        for (int x = 0; x < shown.width() && !tinted; ++x) {
            const QColor c = shown.pixelColor(x, y);
            // rgb() reports any color as opaque, so alpha is checked apart. Half-transparent edge
            // pixels are passed over, and the first solid pixel of the tint ends both loops.
            tinted = c.alpha() == 255 && c.rgb() == QColor::fromRgba(0xFFAAAAAA).rgb();
        }
    }
    EXPECT_TRUE(tinted);
}
