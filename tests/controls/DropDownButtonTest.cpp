/*
 * Works the drop-down buttons from options to menu and back: a press opens the menu, a click on a
 * row reports its index, and the title changes only when the host passes new options. Other tests
 * compare the colours and outlines of the button's states and the copies it makes of its menu
 * entries. The last one feeds plain numbers to the transition function and needs no window.
 */
#include "FlyoutTestWindow.h"

#include "custom/CustomDropdownButton.h"
#include "fluent/FluentGlyphIcon.h"
#include "fluent/FluentMenuFlyoutItem.h"
#include "fluent/FluentMenuFlyoutSubItem.h"
#include "fluent/FluentOneLineText.h"
#include "label/LabelDropdownButton.h"
#include "WaitFor.h"

#include <QLabel>

namespace {

struct DropDownButtonTest : FlyoutTestWindow
{
    // The indexes reported by the handler, in order. Still empty at the end means that closing the
    // menu reported nothing.
    std::vector<int> chosen;

    LabelDropdownButtonOptions fiveTexts(std::optional<int> selected)
    {
        LabelDropdownButtonOptions options;
        options.width = 160;
        options.texts = QStringList{QStringLiteral("Left"), QStringLiteral("Centre"), QStringLiteral("Right"),
                                    QStringLiteral("Justify"), QStringLiteral("Spread")};
        options.selectedIndex = selected;
        // Only records the index and does not hand it back to the button. A test has to play the
        // host itself by calling setOptions().
        options.onSelected = [this](int index) { chosen.push_back(index); };
        return options;
    }

    template<typename Button>
    Button *place(Button *button)
    {
        // A widget is hidden by being given a new parent, so show() has to come last. From here on
        // the window owns the button.
        button->setParent(window.get());
        button->move(50, 50);
        button->show();
        return button;
    }

    FluentMenuFlyout *press(CustomDropdownButton *button)
    {
        QTest::mouseClick(button->button(), Qt::LeftButton);
        // The menu belongs to the controller of the inner button, not to the wrapper around it.
        return openMenu(button->button()->controller());
    }

    static bool rowSelected(FluentMenuFlyout *menu, int index)
    {
        // For plain entries only: the cast gives null for another kind, such as a sub-menu, and
        // at() throws when the index is out of range.
        return std::dynamic_pointer_cast<FluentMenuFlyoutItem>(menu->items().at(size_t(index)))->row()->selected();
    }
};

} // namespace

TEST_F(DropDownButtonTest, ChoosingReportsTheIndexAndTheTitleWaitsForTheHost)
{
    auto *button = place(new LabelDropdownButton(fiveTexts(2)));
    EXPECT_EQ(button->titleText(), QStringLiteral("Right"));
    FluentMenuFlyout *menu = press(button);
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rowSelected(menu, i), i == 2) << i;
    EXPECT_TRUE(menu->options().hoverSelect);
    EXPECT_EQ(menu->options().padding, QMargins(8, 8, 8, 8));
    EXPECT_EQ(menu->options().theme.hover.rgba(), 0xFFEEF3FFu);

    auto row = std::dynamic_pointer_cast<FluentMenuFlyoutItem>(menu->items()[3])->row();
    QTest::mouseClick(row, Qt::LeftButton);
    // The menu's closing and the report are waited for one by one, so the test does not depend on
    // which comes first.
    EXPECT_TRUE(waitFor([&] { return !button->button()->isOpen(); }));
    EXPECT_TRUE(waitFor([&] { return !chosen.empty(); }));
    EXPECT_EQ(chosen, std::vector<int>{3});
    EXPECT_EQ(button->titleText(), QStringLiteral("Right")) << "the host has not passed the new index yet";

    // The host's part: only with the new index in the options does the title move from "Right" to
    // "Justify".
    button->setOptions(fiveTexts(3));
    EXPECT_EQ(button->titleText(), QStringLiteral("Justify"));
}

TEST_F(DropDownButtonTest, TitleFollowsTheSelectedIndex)
{
    // No index at all shows the first text. An index outside the list shows none: with five texts
    // the last valid one is 4, so 5 and -1 both leave the title empty.
    const struct
    {
        std::optional<int> selected;
        QString title;
    } cases[] = {
        {std::nullopt, QStringLiteral("Left")},
        {4, QStringLiteral("Spread")},
        {5, QString()},
        {-1, QString()},
    };
    for (const auto &c : cases) {
        auto *button = place(new LabelDropdownButton(fiveTexts(c.selected)));
        EXPECT_EQ(button->titleText(), c.title);
        // Each button is put at the same place, so it goes before the next one comes.
        delete button;
    }
    LabelDropdownButtonOptions none;
    EXPECT_EQ(LabelDropdownButton(none).titleText(), QString()) << "no texts, no text: empty";
}

TEST_F(DropDownButtonTest, WithoutSelectedIndexNoRowIsMarked)
{
    // The title falls back to the first text here, but that is no selection, so the menu must not
    // mark row 0.
    auto *button = place(new LabelDropdownButton(fiveTexts(std::nullopt)));
    FluentMenuFlyout *menu = press(button);
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(rowSelected(menu, i));
    // Escape goes to the menu's layer, which has the keyboard while it is open. It closes the menu
    // without a choice.
    QTest::keyClick(button->button()->controller()->layer(), Qt::Key_Escape);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(DropDownButtonTest, KeepsThePressedOutlineWhileOpen)
{
    FluentDropDownButtonOptions options;
    options.title = [] { return new QLabel(QStringLiteral("Font")); };
    options.items = {std::make_shared<FluentMenuFlyoutItem>(nullptr, menuText(QStringLiteral("Sans")))};
    auto *button = place(new FluentDropDownButton(options));
    const FluentButtonShape pressed = options.buttonStyle.shape(FluentButtonState::pressed);
    // Makes sure the two outlines differ at rest. If they were equal, the check with the menu open
    // would prove nothing.
    EXPECT_NE(button->shownShape(), pressed);
    auto closed = button->open();
    EXPECT_TRUE(button->isOpen());
    EXPECT_EQ(button->shownShape(), pressed);
    QTest::keyClick(button->controller()->layer(), Qt::Key_Escape);
    // The outline returns only when the menu has closed, so the test waits for that before looking
    // again.
    awaited(closed);
    EXPECT_NE(button->shownShape(), pressed);

    FluentDropDownButtonOptions empty = options;
    // The same options except for the entries, so that the missing entries alone explain why
    // nothing opens. The future comes back finished and a caller waiting for it is not held up.
    empty.items.clear();
    button->setOptions(empty);
    EXPECT_TRUE(button->open().isFinished()) << "nothing opens without entries";
    EXPECT_FALSE(button->isOpen());
}

TEST_F(DropDownButtonTest, ArrowTintFollowsTheButtonState)
{
    FluentDropDownButtonOptions options;
    options.items = {std::make_shared<FluentMenuFlyoutItem>(nullptr, menuText(QStringLiteral("A")))};
    auto *button = place(new FluentDropDownButton(options));
    // The tint is black in each state and only its alpha falls: E4 at rest, 9E under the mouse, 72
    // pressed and 5C disabled.
    EXPECT_EQ(button->arrowColor().rgba(), 0xE4000000u);
    auto *arrow = qobject_cast<FluentGlyphIcon *>(button->trailingView());
    ASSERT_NE(arrow, nullptr) << "the kit's chevron by default";
    QTest::mouseMove(button, button->rect().center());
    // The mouse move reaches the button through the event loop, hence the wait. The press on the
    // lines after it is read at once.
    EXPECT_TRUE(waitFor([&] { return button->arrowColor().rgba() == 0x9E000000u; }));
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(button->arrowColor().rgba(), 0x72000000u);
    EXPECT_EQ(arrow->color(), button->arrowColor());
    // Let go outside the button, so that the press ends without being a click on it.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-5, -5));
    options.disabled = true;
    button->setOptions(options);
    EXPECT_EQ(button->arrowColor().rgba(), 0x5C000000u);
    // The view is asked for again and the earlier pointer left alone, since new options may have
    // put another icon in its place.
    EXPECT_EQ(qobject_cast<FluentGlyphIcon *>(button->trailingView())->color().rgba(), 0x5C000000u);
}

TEST_F(DropDownButtonTest, DisabledCustomDropDownLooksDisabledAndDoesNotOpen)
{
    CustomDropdownButtonOptions options;
    options.texts = QStringList{QStringLiteral("Solid"), QStringLiteral("Dashed")};
    options.disabled = true;
    BWTextStyle grey;
    grey.color = QColor::fromRgba(0xFFBBBBBB);
    options.disabledTextStyle = grey;
    auto *button = place(new CustomDropdownButton(options));
    EXPECT_EQ(button->button()->shownFill().rgba(), CustomDropdownButton::disabledFill);
    auto *title = qobject_cast<FluentOneLineText *>(button->button()->titleView());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->palette().color(QPalette::WindowText).rgba(), 0xFFBBBBBBu);
    auto *arrow = qobject_cast<QLabel *>(button->button()->trailingView());
    ASSERT_NE(arrow, nullptr);
    // The colour is read from the drawn picture, at its centre, where the arrow has to cover the
    // pixel. Comparing with rgb() leaves the alpha out, so soft edges do not matter.
    const QImage image = arrow->pixmap().toImage();
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2).rgb(), QColor::fromRgba(0xFFBBBBBB).rgb())
        << "the arrow takes the disabled text colour";
    QTest::mouseClick(button->button(), Qt::LeftButton);
    EXPECT_FALSE(button->button()->isOpen());

    options.disabled = false;
    button->setOptions(options);
    EXPECT_EQ(button->button()->shownFill().rgba(), CustomDropdownButton::defaultFill);
    const QImage plain = qobject_cast<QLabel *>(button->button()->trailingView())->pixmap().toImage();
    // The counterpart of the check above: once enabled, the arrow must lose the grey, which shows
    // that the colour came from the disabled state.
    EXPECT_NE(plain.pixelColor(plain.width() / 2, plain.height() / 2).rgb(), QColor::fromRgba(0xFFBBBBBB).rgb());
}

TEST_F(DropDownButtonTest, SubMenuEntriesKeepTheirOwnMarks)
{
    FluentMenuItemOptions marked;
    marked.selected = true;
    auto nested = std::make_shared<FluentMenuFlyoutItem>(nullptr, menuText(QStringLiteral("Inner")), marked);
    auto sub = std::make_shared<FluentMenuFlyoutSubItem>([nested](QWidget *) { return FluentMenuEntries{nested}; },
                                                         menuText(QStringLiteral("More")));
    FluentDropDownButtonOptions options;
    // Index 0 is the sub-menu, so "B" at index 1 has to lose the mark it was given. The entry
    // inside the sub-menu has no place in this count and keeps its own.
    options.selectedIndex = 0;
    options.items = {sub, std::make_shared<FluentMenuFlyoutItem>(nullptr, menuText(QStringLiteral("B")), marked)};
    auto *button = place(new FluentDropDownButton(options));
    auto topCopy = std::dynamic_pointer_cast<FluentMenuFlyoutItem>(button->transformItem(options.items[1], 1));
    EXPECT_FALSE(topCopy->selected()) << "top-level entries are marked by the selected index";
    auto subCopy = std::dynamic_pointer_cast<FluentMenuFlyoutSubItem>(button->transformItem(sub, 0));
    ASSERT_NE(subCopy, nullptr);
    // The copy builds its entries on request. The builder in this test does not use its argument,
    // so null will do.
    auto innerCopy = std::dynamic_pointer_cast<FluentMenuFlyoutItem>(subCopy->items()(nullptr).at(0));
    EXPECT_TRUE(innerCopy->selected());
    EXPECT_NE(innerCopy, nested) << "entries are copied";
}

TEST(DropDownTransitionTest, SlidesBelowAndAboveFadesOut)
{
    using Mode = FlyoutPlacementMode;
    // Width and height differ so that a slide measured along the wrong side would show. Only the
    // height of 80 enters the expected shifts.
    const QSizeF box(100, 80);
    // While opening, the content starts one height away and closes in as t grows: at t 0.5 under
    // the button the shift is -(1 - 0.5) * 80 = -40, and above it the sign turns. It is clipped
    // only while it slides. Closing moves nothing and takes t as the opacity, so 0.25 gives 0.25.
    const struct
    {
        const char *name;
        double t;
        bool running, forward;
        Mode mode;
        double opacity, shift;
        bool clip;
    } cases[] = {
        {"at rest", 1, false, false, Mode::bottomCenter, 1, 0, false},
        {"below, opening", 0, true, true, Mode::bottomCenter, 1, -80, true},
        {"below left, opening", 0, true, true, Mode::bottomLeft, 1, -80, true},
        {"above, opening", 0, true, true, Mode::topRight, 1, 80, true},
        {"half way", 0.5, true, true, Mode::bottomCenter, 1, -40, true},
        {"automatic shows at once", 0, true, true, Mode::automatic, 1, 0, false},
        {"beside shows at once", 0, true, true, Mode::right, 1, 0, false},
        {"closing fades", 0.25, true, false, Mode::bottomCenter, 0.25, 0, false},
    };
    for (const auto &c : cases) {
        const FlyoutTransitionFrame frame = FluentDropDownButton::defaultTransitionBuilder(c.t, c.running, c.forward,
                                                                                          c.mode, box);
        EXPECT_DOUBLE_EQ(frame.opacity, c.opacity) << c.name;
        EXPECT_NEAR(frame.contentShift.y(), c.shift, 1e-9) << c.name;
        EXPECT_EQ(frame.clip, c.clip) << c.name;
    }
}
