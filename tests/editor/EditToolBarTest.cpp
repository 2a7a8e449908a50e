// The edit tool bar inside the editor view: which controls each selection enables and marks, and
// its buttons and size box acting on a selection of mixed kinds.
#include "BarsViewFixture.h"

#include "LabelLocalizationsDelegate.h"
#include "utils/CvUtils.h"

#include "bars/EditToolBar.h"
#include "components/LabelButton.h"
#include "fluent/FluentDropDownButton.h"
#include "fluent/FluentNumberBox.h"
#include "fluent/FluentTooltip.h"
#include "node/BarcodeNode.h"
#include "node/LvTextNode.h"
#include "pickers/FontMenuEntries.h"
#include "pickers/LabelFontFamilyDropdown.h"
#include "pickers/LabelFontSizeDropdown.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>

namespace {

// These names serve twice: as keys for looking up a button in the bar and, with a suffix for the
// state, as the image names of its icon.
const QStringList styleButtons = {QStringLiteral("ic_style_bold"), QStringLiteral("ic_style_italic"),
                                  QStringLiteral("ic_style_under"), QStringLiteral("ic_style_del"),
                                  QStringLiteral("ic_style_revert")};
const QStringList alignButtons = {QStringLiteral("ic_aligning_left"),     QStringLiteral("ic_aligning_right"),
                                  QStringLiteral("ic_aligning_top"),      QStringLiteral("ic_aligning_bottom"),
                                  QStringLiteral("ic_aligning_h_center"), QStringLiteral("ic_aligning_w_center")};
// Kept apart from the aligning buttons because they need more nodes: with two nodes selected
// aligning is enabled while distributing is not.
const QStringList distributeButtons = {QStringLiteral("ic_aligning_distribute_horizontally"),
                                       QStringLiteral("ic_aligning_distribute_vertically")};
const QStringList turnButtons = {QStringLiteral("ic_rotate_clockwise_90"), QStringLiteral("ic_rotate_clockwise_180"),
                                 QStringLiteral("ic_rotate_anticlockwise")};

// Helpers that find the bar's controls in the open view and work them through real mouse clicks,
// so a test covers the way from the click to the nodes. The bar is looked up anew on each call
// instead of being stored.
struct EditToolBarTest : BarsViewFixture
{
    EditToolBar *bar() const { return view->findChild<EditToolBar *>(); }
    LabelButton *button(const QString &name) const
    {
        LabelButton *found = bar()->button(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Reads the disabled flag in the button's own options, not QWidget::isEnabled().
    bool enabled(const QString &name) const { return !button(name)->options().disabled; }
    // As a user would: once the bar has laid out what the last change showed.
    void press(const QString &name)
    {
        // Pending events run first so that the button has its final place and visibility before
        // the click is sent to it.
        QCoreApplication::processEvents();
        QTest::mouseClick(button(name)->surface(), Qt::LeftButton);
    }
    QLineEdit *sizeField() const { return bar()->sizeBox()->findChild<QLineEdit *>(); }
    // Chooses the font `id` in the family picker's menu.
    void choose(const QString &id)
    {
        // The click opens the menu, and it has to come before shownRows() is read, since the rows
        // are looked for among those shown.
        QTest::mouseClick(bar()->familyPicker()->button()->button(), Qt::LeftButton);
        FontMenuRow *chosen = nullptr;
        for (FontMenuRow *row : bar()->familyPicker()->shownRows()) {
            if (row->fontId() == id)
                chosen = row;
        }
        // A failed ASSERT returns from this helper only. The test that called it carries on with
        // its next line.
        ASSERT_NE(chosen, nullptr) << id.toStdString();
        QTest::mouseClick(chosen, Qt::LeftButton);
    }
};

// A font of the host's list whose file lies in the label's font folder.
LabelTextFontListItemPtr fontOnDisk(const QString &folder, const QString &family, const QString &file)
{
    // The file holds just the word "font", so no test here can depend on real glyphs from it.
    QFile font(folder + QLatin1Char('/') + file);
    EXPECT_TRUE(font.open(QIODevice::WriteOnly));
    font.write("font");
    // The family name is passed both as the record's family and as the item's second argument. The
    // tests can therefore use one string to choose the row, to check the node's font and to check
    // the picker's title.
    return std::make_shared<LabelTextFontListItem>(LvFontFamily::Fields{.fontFamily = family, .fileName = file}, family,
                                                   LabelTextFontListItem::Covers{});
}

// The shown one of the lock's two buttons carries the tooltip that applies.
QString tooltipOf(const LabelButton *button)
{
    const auto *tooltip = button->findChild<FluentTooltip *>();
    // Without a tooltip the result is an empty string, so a comparison with the expected text
    // fails instead of dereferencing null.
    return tooltip ? tooltip->message() : QString();
}

} // namespace

TEST_F(EditToolBarTest, EachSelectionEnablesTheControlsThatActOnIt)
{
    // One flag stands for several controls: `fonts` for the family picker and the size box,
    // `align` also for the turn buttons and the lock, `forward` also for bringing to the front,
    // and `backward` also for sending to the back.
    struct Case
    {
        const char *name;
        std::vector<const char *> keys;
        bool fonts;
        bool styles;
        bool align;
        bool distribute;
        bool forward;
        bool backward;
    };
    // A line barcode has a font but no text styles, so `fonts` and `styles` differ for it. The
    // depth flags also depend on the place in the stack: the back-most text can only go forward,
    // and the front-most shape only backward.
    const Case cases[] = {
        {"nothing", {}, false, false, false, false, false, false},
        // Two kinds: no adapter answers, so the depth commands have nothing to act on.
        {"a text and a line barcode", {"text0", "barcode0"}, true, true, true, false, false, false},
        {"a QR code alone", {"qrcode0"}, false, false, true, false, true, true},
        {"a line barcode alone", {"barcode0"}, true, false, true, false, true, true},
        {"a date alone", {"date0"}, true, true, true, false, true, true},
        {"the back-most node", {"text0"}, true, true, true, false, true, false},
        {"the front-most node", {"shape0"}, false, false, true, false, false, true},
        {"an image alone", {"image0"}, false, false, true, false, true, true},
        {"three nodes", {"line0", "image0", "qrcode0"}, false, false, true, true, false, false},
    };
    // The cases run one after another in the same view, so a control must also switch back off
    // when the selection changes. The text styles, for example, are on for the first mixed pair
    // and off for the QR code after it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        select(c.keys);
        EXPECT_EQ(bar()->familyPicker()->button()->button()->isEnabled(), c.fonts);
        EXPECT_EQ(bar()->sizeBox()->numberBox()->isEnabled(), c.fonts);
        for (const QString &name : styleButtons)
            EXPECT_EQ(enabled(name), c.styles) << name.toStdString();
        // The lock button is wrapped in a list of its own so that it can share the loop with the
        // aligning and turn buttons.
        for (const QStringList &names : {alignButtons, turnButtons, QStringList{QStringLiteral("ic_layer_lock")}}) {
            for (const QString &name : names)
                EXPECT_EQ(enabled(name), c.align) << name.toStdString();
        }
        for (const QString &name : distributeButtons)
            EXPECT_EQ(enabled(name), c.distribute) << name.toStdString();
        EXPECT_EQ(enabled(QStringLiteral("ic_layer_forward")), c.forward);
        EXPECT_EQ(enabled(QStringLiteral("ic_layer_front")), c.forward);
        EXPECT_EQ(enabled(QStringLiteral("ic_layer_backward")), c.backward);
        EXPECT_EQ(enabled(QStringLiteral("ic_layer_back")), c.backward);
    }
    // The last case left the aligning buttons and the lock enabled, so clearing the selection here
    // checks the change from enabled to disabled, down to the fill and the icon.
    select({});
    EXPECT_EQ(button(QStringLiteral("ic_aligning_left"))->surfaceColor().alpha(), 0) << "no fill while disabled";
    EXPECT_EQ(tooltipOf(button(QStringLiteral("ic_layer_lock"))), vlTr(QStringLiteral("menu_lock")));
    EXPECT_EQ(button(QStringLiteral("ic_layer_lock"))->shownIcon(),
              CvUtils::imgPath(QStringLiteral("ic_layer_lock_disable")));
}

TEST_F(EditToolBarTest, ADisabledButtonIgnoresItsPress)
{
    // Two nodes of different kinds are too few to distribute and too many for the depth commands,
    // so both presses below meet a disabled button.
    select({"text0", "barcode0"});
    const QPointF before = nodeOf<InfiniteCanvasNode>("text0")->offset();
    const int depth = undoDepth();
    press(QStringLiteral("ic_aligning_distribute_horizontally"));
    press(QStringLiteral("ic_layer_front"));
    // The node list runs from back to front, so the first entry is the back-most node. Had the
    // second press worked, the text would have left that place.
    EXPECT_EQ(editor->nodes().first(), nodeOf<InfiniteCanvasNode>("text0")) << "the text stays at the back";
    EXPECT_EQ(nodeOf<InfiniteCanvasNode>("text0")->offset(), before);
    EXPECT_EQ(undoDepth(), depth);
}

TEST_F(EditToolBarTest, TwoImagesHaveNoDepthCommands)
{
    open(2);
    // With one image selected the forward command is enabled, which shows that the second image,
    // not the place of the first in the stack, switches it off below.
    select({"image0"});
    EXPECT_TRUE(enabled(QStringLiteral("ic_layer_forward")));
    select({"image0", "image1"});
    EXPECT_FALSE(enabled(QStringLiteral("ic_layer_forward")));
    EXPECT_FALSE(enabled(QStringLiteral("ic_layer_backward")));
    // The turn button stays enabled, so the depth commands are off because of the number of nodes
    // and not because the selection as a whole is refused.
    EXPECT_TRUE(enabled(QStringLiteral("ic_rotate_clockwise_90")));
}

TEST_F(EditToolBarTest, TheStyleTogglesShowAndSetTheFrontMostTextsStyle)
{
    // The date stands in front of the text; the text is italic, the date is not.
    nodeOf<LvTextNode>("date0")->setItalic(false);
    select({"text0", "date0"});
    // The italic text lies behind the date, and its style does not show: the button follows the
    // front-most text alone.
    EXPECT_FALSE(button(QStringLiteral("ic_style_italic"))->options().selected);
    // The press turns the shown state from off to on and gives that result to both nodes. Flipping
    // each node by itself would have made the text upright.
    press(QStringLiteral("ic_style_italic"));
    EXPECT_TRUE(nodeOf<LvTextNode>("text0")->italic());
    EXPECT_TRUE(nodeOf<LvTextNode>("date0")->italic());
    EXPECT_TRUE(button(QStringLiteral("ic_style_italic"))->options().selected) << "the bar follows at once";
    EXPECT_EQ(button(QStringLiteral("ic_style_italic"))->shownIcon(),
              CvUtils::imgPath(QStringLiteral("ic_style_italic_selected")));

    struct Case
    {
        const char *button;
        std::function<bool(const LvTextNode &)> set;
    };
    // Underline and strike-through are two values of one decoration, whereas bold and reverse are
    // read as separate flags. That is why only the first two can displace each other.
    const Case cases[] = {
        {"ic_style_bold", [](const LvTextNode &t) { return t.bold(); }},
        {"ic_style_under", [](const LvTextNode &t) { return t.decoration() == NodeTextDecoration::Underline; }},
        {"ic_style_del", [](const LvTextNode &t) { return t.decoration() == NodeTextDecoration::Through; }},
        {"ic_style_revert", [](const LvTextNode &t) { return t.reverse(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        const QString name = QString::fromLatin1(c.button);
        // Starts the undo history afresh, so that the depth of 1 below counts this press alone and
        // not those of earlier cases.
        editor->initNodesStack();
        press(name);
        EXPECT_TRUE(c.set(*nodeOf<LvTextNode>("text0")));
        EXPECT_TRUE(c.set(*nodeOf<LvTextNode>("date0")));
        EXPECT_TRUE(button(name)->options().selected);
        EXPECT_EQ(undoDepth(), 1) << "one undo step a press";
        select({"text0", "date0"});
        press(name);
        EXPECT_FALSE(c.set(*nodeOf<LvTextNode>("date0"))) << "a second press takes it off";
        EXPECT_FALSE(button(name)->options().selected);
    }
    // Strike-through replaces underline: one decoration at a time.
    press(QStringLiteral("ic_style_under"));
    press(QStringLiteral("ic_style_del"));
    EXPECT_FALSE(button(QStringLiteral("ic_style_under"))->options().selected);
    EXPECT_TRUE(button(QStringLiteral("ic_style_del"))->options().selected);
}

TEST_F(EditToolBarTest, ButtonsActOnEveryNodeOfAMixedSelection)
{
    select({"text0", "barcode0"});
    const auto text = nodeOf<InfiniteCanvasNode>("text0");
    const auto barcode = nodeOf<InfiniteCanvasNode>("barcode0");
    // The starting angles are kept because the turns are relative: each node is expected to keep
    // its own angle plus the turns so far, not to take on a shared one.
    const double textAngle = text->angle();
    const double barcodeAngle = barcode->angle();

    struct Turn
    {
        const char *button;
        double by;
    };
    // The sum grows to 270, 450, 540 and 720, which modulo 360 is 270, 90, 180 and 0. After the
    // last turn both nodes are back at the angle they started with.
    double turned = 0;
    // Angles grow clockwise, so a quarter turn anticlockwise is expected as 270.
    for (const Turn t : {Turn{"ic_rotate_anticlockwise", 270}, Turn{"ic_rotate_clockwise_180", 180},
                         Turn{"ic_rotate_clockwise_90", 90}, Turn{"ic_rotate_clockwise_180", 180}}) {
        SCOPED_TRACE(t.button);
        press(QString::fromLatin1(t.button));
        turned += t.by;
        EXPECT_DOUBLE_EQ(text->angle(), std::fmod(textAngle + turned, 360));
        EXPECT_DOUBLE_EQ(barcode->angle(), std::fmod(barcodeAngle + turned, 360));
    }

    press(QStringLiteral("ic_aligning_left"));
    // The edges are compared through visualBounds(), the bounds as seen on the canvas, and not
    // through the nodes' offsets. The small tolerance allows for floating-point rounding.
    EXPECT_NEAR(LabelCanvasController::visualBounds(*text).left(), LabelCanvasController::visualBounds(*barcode).left(),
                1e-9);
    press(QStringLiteral("ic_aligning_bottom"));
    EXPECT_NEAR(LabelCanvasController::visualBounds(*text).bottom(),
                LabelCanvasController::visualBounds(*barcode).bottom(), 1e-9);

    // The barcode is in front and unlocked: both lock, and the shown button becomes "Unlock".
    text->update({.lock = true});
    // The text is already locked here. The press must set the lock on both nodes, since flipping
    // each one would unlock the text.
    press(QStringLiteral("ic_layer_lock"));
    EXPECT_TRUE(text->lock());
    EXPECT_TRUE(barcode->lock());
    LabelButton *lock = button(QStringLiteral("ic_layer_lock"));
    EXPECT_TRUE(lock->options().selected);
    EXPECT_EQ(tooltipOf(lock), vlTr(QStringLiteral("menu_unlock")));
    EXPECT_EQ(lock->shownIcon(), CvUtils::imgPath(QStringLiteral("ic_layer_lock_selected")));
    press(QStringLiteral("ic_layer_lock"));
    EXPECT_FALSE(text->lock());
    EXPECT_FALSE(barcode->lock());
    // The button is looked up again instead of reusing `lock`, because the bar has two lock
    // buttons and shows the one that applies.
    EXPECT_EQ(tooltipOf(button(QStringLiteral("ic_layer_lock"))), vlTr(QStringLiteral("menu_lock")));
}

TEST_F(EditToolBarTest, DepthCommandsMoveTheOnlySelectedNodeWithoutAnUndoStep)
{
    select({"qrcode0"});
    const int depth = undoDepth();
    press(QStringLiteral("ic_layer_front"));
    // The last entry of the node list is the front-most one. The steps below follow the node
    // through the list: last, last but one, first, then index 1.
    EXPECT_EQ(editor->nodes().last(), nodeOf<InfiniteCanvasNode>("qrcode0"));
    EXPECT_FALSE(enabled(QStringLiteral("ic_layer_forward"))) << "now the front-most";
    press(QStringLiteral("ic_layer_backward"));
    EXPECT_EQ(editor->nodes().indexOf(nodeOf<InfiniteCanvasNode>("qrcode0")), editor->nodes().size() - 2);
    press(QStringLiteral("ic_layer_back"));
    EXPECT_EQ(editor->nodes().first(), nodeOf<InfiniteCanvasNode>("qrcode0"));
    press(QStringLiteral("ic_layer_forward"));
    EXPECT_EQ(editor->nodes().indexOf(nodeOf<InfiniteCanvasNode>("qrcode0")), 1);
    // Four depth commands have run by now, and the undo depth is still the one taken before the
    // first.
    EXPECT_EQ(undoDepth(), depth);
}

TEST_F(EditToolBarTest, TheSizeBoxShowsTheFrontOfTextAndBarcodeAndSizesBoth)
{
    // The barcode (9.5) stands in front of the text (14.5).
    select({"text0", "barcode0"});
    EXPECT_EQ(bar()->sizeBox()->currentValue(), std::optional(9.5));
    // The shape is the front-most node but has no text size, so the box passes over it and shows
    // the barcode's 9.5.
    select({"barcode0", "shape0"});
    EXPECT_EQ(bar()->sizeBox()->currentValue(), std::optional(9.5));
    select({"text0", "qrcode0"});
    EXPECT_EQ(bar()->sizeBox()->currentValue(), std::optional(14.5)) << "a QR code has no text size";
    select({"text0"});
    // bringToFront() works on the current selection, so the text has to be selected alone first.
    // Both are selected again afterwards to see which size the box picks.
    editor->bringToFront();
    select({"text0", "barcode0"});
    EXPECT_EQ(bar()->sizeBox()->currentValue(), std::optional(14.5)) << "now the text stands in front";

    select({"text0", "barcode0"});
    const int depth = undoDepth();
    QLineEdit *field = sizeField();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    // Selecting the old number makes the typed digits replace it. Otherwise they would be added to
    // the size already shown.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("500"));
    // Return applies the size to both nodes but leaves the undo depth alone. The step is recorded
    // when the box is left, so trying several sizes in one visit need not fill the history.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(nodeOf<LvTextNode>("text0")->fontSize(), 300) << "the size is limited to 300";
    EXPECT_EQ(nodeOf<BarcodeNode>("barcode0")->fontHeight(), 300);
    EXPECT_EQ(undoDepth(), depth) << "an applied size records nothing yet";
    leave();
    EXPECT_EQ(undoDepth(), depth + 1) << "leaving the box records the size once";

    // An emptied box shows the size again when left, and records nothing.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    leave();
    // The box's value and the text in its field are checked separately, since an empty field could
    // otherwise hide behind a correct value.
    EXPECT_EQ(bar()->sizeBox()->currentValue(), std::optional(300.0));
    EXPECT_EQ(field->text().toDouble(), 300);
    EXPECT_EQ(undoDepth(), depth + 1);
}

TEST_F(EditToolBarTest, ChoosingTheSelectionsOwnFontTakesItBackToTheDefaultFont)
{
    // The text's font, read from the document, is a plain record named "Noto Serif".
    host.answer(QStringLiteral("builderFontGroupList"),
                QList<LabelTextFontGroup>{
                    {QStringLiteral("en_US"),
                     {fontOnDisk(fonts.path(), QStringLiteral("Noto Serif"), QStringLiteral("NotoSerif.ttf")),
                      fontOnDisk(fonts.path(), QStringLiteral("Mono"), QStringLiteral("Mono.ttf"))}}});
    select({"text0"});
    // The text must start with a font of its own, or the null expected after the choice would
    // prove nothing.
    ASSERT_NE(nodeOf<LvTextNode>("text0")->lvFontFamily(), nullptr);
    editor->initNodesStack();
    choose(QStringLiteral("Noto Serif"));
    // A null font stands for the default font. Choosing the font that the node already has
    // therefore clears it instead of setting it again.
    EXPECT_EQ(nodeOf<LvTextNode>("text0")->lvFontFamily(), nullptr);
    EXPECT_EQ(undoDepth(), 1);

    // The barcode stands in front and has no font: the other font goes to both.
    select({"text0", "barcode0"});
    choose(QStringLiteral("Mono"));
    // These two checks are ASSERTs because the lines after them dereference both fonts.
    ASSERT_NE(nodeOf<LvTextNode>("text0")->lvFontFamily(), nullptr);
    ASSERT_NE(nodeOf<BarcodeNode>("barcode0")->fontFamily(), nullptr);
    EXPECT_EQ(nodeOf<LvTextNode>("text0")->lvFontFamily()->fontFamily(), QStringLiteral("Mono"));
    EXPECT_EQ(nodeOf<BarcodeNode>("barcode0")->fontFamily()->fontFamily(), QStringLiteral("Mono"));
    EXPECT_EQ(bar()->familyPicker()->button()->titleText(), QStringLiteral("Mono")) << "the bar follows";
    // The depth goes from 1 to 2: one choice is one undo step, although it changed two nodes.
    EXPECT_EQ(undoDepth(), 2);
}
