// The canvas's context menu as a table (rows, enabled flags, actions), and through the view: a
// right click on the canvas opens it, a greyed row leaves it open, and a right click on one of
// several selected nodes keeps them all selected for the menu's rows.
#include "views/menu/CanvasContextMenu.h"
#include "LabelCanvas.h"
#include "LabelLocalizationsDelegate.h"
#include "WaitFor.h"
#include "state/CorvanaController.h"
#include "state/LabelCanvasMousRightItems.h"
#include "utils/CvUtils.h"
#include "views/nodes/CvTextNode.h"

#include "custom/CustomFlyoutTargetBuilder.h"
#include "design/dialog/BWOverlayService.h"
#include "fluent/FluentFlyoutListTitle.h"
#include "fluent/FluentMenuFlyoutSubItem.h"
#include "fluent/FlyoutLayer.h"
#include "fluent/FlyoutView.h"
#include "theme/AppTheme.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {

using Row = std::pair<QString, bool>; // text key, enabled

// Reduces the rows to text and enabled flag, so one comparison checks order, keys and greying
// together. A separator is recognised by its kind and written as "-"; its own flag is kept, which
// is why the expected tables list it as {"-", true}.
QList<Row> table(const QList<CanvasMenuRow> &rows)
{
    QList<Row> out;
    for (const CanvasMenuRow &row : rows)
        out.append({row.kind == CanvasMenuRow::Kind::Separator ? QStringLiteral("-") : row.text, row.enabled});
    return out;
}

// The reference points into the caller's list, so the list must outlive it: keep the rows in a
// local, or read the field within the same expression. A missing key throws, which fails the test
// at the lookup instead of handing back a row that isn't there.
const CanvasMenuRow &rowOf(const QList<CanvasMenuRow> &rows, const QString &text)
{
    for (const CanvasMenuRow &row : rows) {
        if (row.text == text)
            return row;
    }
    throw std::runtime_error("no such row");
}

// The key doubles as the node's text, and only x and the lock vary; every node sits at y = 20. The
// box stays empty until the text is laid out, so a test that needs its size has to wait first.
std::shared_ptr<CvTextNode> textNode(const QString &key, double x, bool lock = false)
{
    return std::make_shared<CvTextNode>(
        LvTextNode::Options{.node = {.canvas = {.key = key, .lock = lock, .offset = QPointF(x, 20)}}, .text = key});
}

struct CanvasContextMenuTest : ::testing::Test
{
    // Declared before the editor because the editor's initialiser reads it. It is a shared pointer
    // to the list, so another controller given the same pointer copies to and pastes from the same
    // place.
    NodeClipboard clipboard = std::make_shared<QList<CanvasNodePtr>>();
    CorvanaController editor{CorvanaSettings{.copyNodes = clipboard, .size = QSizeF(60, 40)}};

    // Keys are the indexes as text and x grows by 10: three nodes are "0", "1" and "2" at 0, 10
    // and 20. Tests select by these keys, so a second call on the same label would repeat them.
    void addNodes(int count)
    {
        QList<CanvasNodePtr> nodes;
        for (int i = 0; i < count; ++i)
            nodes.append(textNode(QString::number(i), 10.0 * i));
        editor.addAll(nodes, false);
    }
};

// The canvas in a window inside the context-menu anchor, as the editor view wraps it.
struct CanvasContextMenuViewTest : CanvasContextMenuTest
{
    // A member of the derived fixture, so it is destroyed before the base's editor. The canvas
    // inside it refers to that editor and must go first.
    QWidget window;
    // Filled in by the anchor's builder, null until that has run. The window's widget tree owns
    // the canvas; this is only a way to reach it.
    LabelCanvas *view = nullptr;
    CustomFlyoutTargetBuilder *anchor = nullptr;

    void SetUp() override
    {
        window.resize(800, 500);
        anchor = new CustomFlyoutTargetBuilder({.builder = [this](CustomFlyoutTargetBuilder *,
                                                                  auto) { return view = new LabelCanvas(editor); },
                                                .placementMode = FlyoutPlacementMode::automatic,
                                                .constraints = BoxConstraints{.minWidth = 150}},
                                               &window);
        anchor->resize(window.size());
        // The canvas reaches its menu through the anchor held by the editor, so the two are joined
        // before the window is shown and any click can arrive.
        editor.setFlyoutAnchor(anchor);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        BWOverlayService::install(&window, {});
    }

    // Where the middle of `node` lies on the canvas widget.
    QPoint middleOf(const CanvasNodePtr &node) const { return editor.transform().map(node->box().center()).toPoint(); }

    // A right click there, as the user makes it; the menu it opens.
    QWidget *rightClick(QPoint at)
    {
        // The position is in the canvas widget's own coordinates, the ones middleOf() returns, and
        // not in the window's.
        QTest::mouseClick(view->canvas(), Qt::RightButton, {}, at);
        // Waits for the anchor to report open. A menu left open from an earlier click would
        // satisfy this at once, so callers make sure the previous one has closed. Null means the
        // menu never opened.
        if (!waitFor([this] { return anchor->isOpen(); }))
            return nullptr;
        return anchor->controller()->layer()->root()->content();
    }

    // The row of `menu` whose caption is the text of `key`, or null.
    static FluentFlyoutListTitle *row(const QWidget *menu, const char *key)
    {
        // The labels show translated text, so the key is translated the same way before it is
        // compared.
        const QString caption = vlTr(QString::fromLatin1(key));
        for (FluentFlyoutListTitle *title : menu->findChildren<FluentFlyoutListTitle *>()) {
            // A row holds more than one label, its picture and its caption, so each is compared
            // until one matches.
            for (const QLabel *label : title->findChildren<QLabel *>()) {
                if (label->text() == caption)
                    return title;
            }
        }
        return nullptr;
    }

    // The colour is read from the first label that has text, since the picture's label has none
    // and would give an unrelated colour. Without any caption the result is 0.
    static QRgb captionColour(const FluentFlyoutListTitle *title)
    {
        for (const QLabel *label : title->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                return label->palette().color(QPalette::WindowText).rgba();
        }
        return 0;
    }
};

} // namespace

TEST_F(CanvasContextMenuTest, AnEmptyLabelGreysSelectAllAndPaste)
{
    using namespace LabelCanvasMousRightItems;
    // Nothing to select and nothing on the clipboard grey the first two rows; the others don't
    // depend on nodes and stay enabled.
    const QList<Row> expected = {{QStringLiteral("menu_all_select"), false},
                                 {QStringLiteral("tbar_paste"), false},
                                 {QStringLiteral("menu_adapt_window"), true},
                                 {QStringLiteral("-"), true},
                                 {QStringLiteral("tbar_label_set"), true}};
    EXPECT_EQ(table(generalMenuItems(editor)), expected);

    // The rows are asked for again after the nodes are added, and the action is called directly,
    // without a menu: "Select all" must now be enabled and select both nodes.
    addNodes(2);
    const QList<CanvasMenuRow> rows = generalMenuItems(editor);
    ASSERT_TRUE(rows.first().enabled);
    rows.first().action();
    EXPECT_EQ(editor.selectionLength(), 2);
}

TEST_F(CanvasContextMenuTest, AClipboardFilledInAnotherLabelEnablesPaste)
{
    // Only the clipboard is common to the two controllers. The nodes live in the other label, so
    // an enabled paste row here can come only from the shared list.
    CorvanaController other{CorvanaSettings{.copyNodes = clipboard, .size = QSizeF(60, 40)}};
    other.addAll({textNode(QStringLiteral("c"), 5)}, false);
    other.copy(other.nodes());

    // Built after the copy, so the paste row is judged with one node on the clipboard. Its action
    // then takes this label from no nodes to exactly one.
    const QList<CanvasMenuRow> rows = LabelCanvasMousRightItems::generalMenuItems(editor);
    const CanvasMenuRow &paste = rowOf(rows, QStringLiteral("tbar_paste"));
    EXPECT_TRUE(paste.enabled);
    paste.action();
    EXPECT_EQ(editor.nodes().size(), 1);
}

TEST_F(CanvasContextMenuTest, TheFrontMostSelectedNodeDecidesLockOrUnlock)
{
    struct Case
    {
        bool backLocked;
        bool frontLocked;
        const char *row;
        bool after;
    };
    // The two nodes always start in opposite states, so the row's text shows which one was asked.
    // With the back locked and the front not, the row is "menu_lock" and both end locked; the
    // other way round it is "menu_unlock" and both end unlocked.
    for (const Case c : {Case{true, false, "menu_lock", true}, Case{false, true, "menu_unlock", false}}) {
        CorvanaController label{CorvanaSettings{.size = QSizeF(60, 40)}};
        auto back = textNode(QStringLiteral("back"), 5, c.backLocked);
        auto front = textNode(QStringLiteral("front"), 20, c.frontLocked);
        // Order in the list is drawing order: the later node lies in front.
        label.addAll({back, front}, false);
        label.initNodesStack();
        label.selectAll();
        const QList<CanvasMenuRow> rows = LabelCanvasMousRightItems::hasSelectionNodeItems(label);
        ASSERT_EQ(rows.first().text, QString::fromLatin1(c.row));
        rows.first().action();
        EXPECT_EQ(back->lock(), c.after) << c.row;
        EXPECT_EQ(front->lock(), c.after) << c.row;
        // Pending events run before the history is read, so a step recorded through the event loop
        // counts as well.
        QCoreApplication::processEvents();
        EXPECT_TRUE(label.canUndo()) << "locking is one undo step";
    }
}

TEST_F(CanvasContextMenuTest, DistributionsNeedThreeNodes)
{
    addNodes(3);
    for (const auto &[selected, enabled] : {std::pair(2, false), std::pair(3, true)}) {
        // Each pass starts from an empty selection and adds keys one at a time: "0" and "1" for
        // the first, "0" to "2" for the second. All three nodes exist in both, so it is the number
        // selected that matters.
        editor.deselectAll();
        for (int i = 0; i < selected; ++i)
            editor.select(QString::number(i));
        const QList<CanvasMenuRow> rows = LabelCanvasMousRightItems::alignItems(editor);
        // The size is asserted before the rows are indexed. Rows 0 to 5 are alignments, enabled
        // for two nodes already; rows 6 and 7 are the distributions, which have no gap to even out
        // until a third node is there.
        ASSERT_EQ(rows.size(), 8);
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(rows[i].enabled) << rows[i].text.toStdString();
        EXPECT_EQ(rows[6].text, QStringLiteral("menu_horizontal_distribution"));
        EXPECT_EQ(rows[6].enabled, enabled) << selected;
        EXPECT_EQ(rows[7].enabled, enabled) << selected;
    }
}

TEST_F(CanvasContextMenuTest, LayerRowsFollowTheOnlySelectedNodesPlace)
{
    struct Case
    {
        int nodes;
        int selectedIndex;
        bool forward;
        bool backward;
    };
    // Index 0 is the rearmost node. Alone it can move neither way; of three, the first can only go
    // forward, the middle one both ways and the last only backward.
    for (const Case c :
         {Case{1, 0, false, false}, Case{3, 0, true, false}, Case{3, 1, true, true}, Case{3, 2, false, true}}) {
        CorvanaController label{CorvanaSettings{.size = QSizeF(60, 40)}};
        for (int i = 0; i < c.nodes; ++i)
            label.addAll({textNode(QString::number(i), 5.0 * i)}, false);
        label.select(QString::number(c.selectedIndex));
        // The parent row is enabled for a single selected node whatever its place, even for a lone
        // node whose four layer rows are all greyed.
        EXPECT_TRUE(rowOf(LabelCanvasMousRightItems::hasSelectionNodeItems(label), QStringLiteral("menu_layers")).enabled);
        // Two flags cover four rows: to the very front and one step forward share one, to the very
        // back and one step backward the other.
        const QList<Row> expected = {{QStringLiteral("menu_layers_bring_front"), c.forward},
                                     {QStringLiteral("menu_layers_send_back"), c.backward},
                                     {QStringLiteral("menu_layers_send_forward"), c.forward},
                                     {QStringLiteral("menu_layers_send_backward"), c.backward}};
        EXPECT_EQ(table(LabelCanvasMousRightItems::layerItems(label)), expected)
            << c.nodes << " nodes, selected " << c.selectedIndex;
    }

    addNodes(2);
    editor.selectAll();
    const QList<CanvasMenuRow> rows = LabelCanvasMousRightItems::hasSelectionNodeItems(editor);
    const QList<Row> expected = {{QStringLiteral("menu_lock"), true},     {QStringLiteral("tbar_copy"), true},
                                 {QStringLiteral("tbar_cut"), true},      {QStringLiteral("menu_align"), true},
                                 {QStringLiteral("menu_layers"), false},  {QStringLiteral("-"), true},
                                 {QStringLiteral("tbar_label_set"), true}};
    EXPECT_EQ(table(rows), expected) << "two selected: the layer row is greyed";
}

// A name without its picture leaves an empty space in the menu; the pictures are drawn at twice
// the menu's size.
TEST_F(CanvasContextMenuTest, EveryRowsPicturesLoadSharpForADoubledScreen)
{
    using namespace LabelCanvasMousRightItems;
    // The menus are gathered from several states because a single one doesn't hold every row: the
    // unlocked selection gives "menu_lock", and the separate locked label is there for
    // "menu_unlock".
    addNodes(3);
    editor.selectAll();
    CorvanaController locked{CorvanaSettings{.size = QSizeF(60, 40)}};
    locked.addAll({textNode(QStringLiteral("l"), 5, true)}, false);
    locked.selectAll();
    QList<CanvasMenuRow> rows;
    for (const QList<CanvasMenuRow> &menu : {generalMenuItems(editor), hasSelectionNodeItems(editor),
                                             hasSelectionNodeItems(locked), alignItems(editor), layerItems(editor)})
        rows += menu;
    // Guards the gathering itself. Without an unlock row in the list, the loop below would pass
    // while never looking at that picture.
    ASSERT_TRUE(std::ranges::any_of(rows, [](const CanvasMenuRow &row) { return row.icon == u"menu_unlock"; }));

    // The pictures are looked up in the asset resource, so it has to be loaded before the first
    // path is opened.
    loadAssetResource();
    for (const CanvasMenuRow &row : rows) {
        if (row.kind == CanvasMenuRow::Kind::Separator)
            continue;
        // Both names are checked whatever the row's present state, so a greyed picture is covered
        // even while its row is enabled. A row without a separate greyed picture is skipped for
        // that name.
        for (const QString &name : {row.icon, row.disabledIcon}) {
            if (name.isEmpty())
                continue;
            const QImage picture(CvUtils::imgPath(name));
            // A QImage that can't be loaded is 0 by 0, so this one comparison catches a missing
            // picture as well as one of the wrong size.
            EXPECT_EQ(picture.size(), QSize(2 * CanvasContextMenu::iconSize, 2 * CanvasContextMenu::iconSize))
                << name.toStdString() << " of " << row.text.toStdString();
        }
    }
}

TEST_F(CanvasContextMenuViewTest, ARightClickOnTheCanvasOpensTheMenuAndAGreyedRowKeepsItOpen)
{
    QTest::mouseClick(view->canvas(), Qt::RightButton, {}, QPoint(400, 250));
    ASSERT_TRUE(QTest::qWaitFor([this] { return anchor->isOpen(); }));

    // The empty label's first row, "Select all", is greyed.
    FlyoutLayer *layer = anchor->controller()->layer();
    ASSERT_NE(layer, nullptr);
    // The canvas lies below and right of the rulers: the menu opens at the pointer all the same.
    const QPoint clicked = view->canvas()->mapTo(&window, QPoint(400, 250));
    // Both points are mapped to the window before they are compared. The distance is the sum of
    // the two offsets, so 12 across and 8 down still passes, while a shift by the rulers' size
    // beyond that would not.
    const QPoint corner = layer->root()->mapTo(&window, QPoint());
    EXPECT_LE((corner - clicked).manhattanLength(), 20) << corner.x() << "," << corner.y();
    auto *first = layer->root()->content()->findChild<FluentFlyoutListTitle *>();
    ASSERT_NE(first, nullptr);
    const QLabel *caption = nullptr;
    // The picture's label has no text, so the label with text is the caption.
    for (const QLabel *label : first->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            caption = label;
    }
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->palette().color(QPalette::WindowText).rgba(), CanvasContextMenu::disabledTextColor)
        << "the row's own text colour does not cover the greyed one";
    // Every row shows its picture: the empty label's rows carry one each, separators none.
    int shown = 0;
    for (const QLabel *label : layer->root()->content()->findChildren<QLabel *>()) {
        if (label->pixmap().isNull())
            continue;
        // The label keeps the menu's plain icon size although the picture file has twice as many
        // pixels each way.
        EXPECT_EQ(label->size(), QSize(CanvasContextMenu::iconSize, CanvasContextMenu::iconSize));
        ++shown;
    }
    // Five rows less the one separator.
    EXPECT_EQ(shown, 4);
    QTest::mouseClick(first, Qt::LeftButton);
    // Closing may take a few turns of the event loop. Without this pause the check could run
    // before a wrongly closing menu had gone, and pass.
    QTest::qWait(50);
    EXPECT_TRUE(anchor->isOpen());
}

TEST_F(CanvasContextMenuViewTest, ARightClickOnOneOfThreeSelectedNodesKeepsAllThreeForTheMenu)
{
    // Spread unevenly along the label, so that distributing them moves the middle one.
    const QList<CanvasNodePtr> nodes = {textNode(QStringLiteral("a"), 5), textNode(QStringLiteral("b"), 40),
                                        textNode(QStringLiteral("c"), 140)};
    editor.addAll(nodes, false);
    editor.initNodesStack();
    editor.selectAll();
    // Until the text is laid out a box is empty, and its middle is no place to click or to measure
    // from.
    ASSERT_TRUE(waitFor([&nodes] {
        return std::ranges::all_of(nodes, [](const CanvasNodePtr &node) { return !node->box().isEmpty(); });
    })) << "the texts are laid out";
    // Reads the boxes afresh at each call, so the same lambda gives the positions before and after
    // the distribution.
    const auto middles = [&nodes] {
        QList<double> xs;
        for (const CanvasNodePtr &node : nodes)
            xs << node->box().center().x();
        return xs;
    };
    ASSERT_GT(middles()[1] - middles()[0], 0);
    // With equal gaps to begin with, the final check would hold even if the row did nothing. The
    // offsets 5, 40 and 140 start the left edges 35 and 100 apart.
    ASSERT_NE(middles()[1] - middles()[0], middles()[2] - middles()[1]);

    QWidget *menu = rightClick(middleOf(nodes[1]));
    ASSERT_NE(menu, nullptr) << "the menu opens";
    EXPECT_EQ(editor.selectionLength(), 3) << "the release keeps the selection the press kept";
    FluentFlyoutListTitle *align = row(menu, "menu_align");
    ASSERT_NE(align, nullptr);
    QTest::mouseClick(align, Qt::LeftButton);
    // The click lands on the row's title, but the sub-menu belongs to the item view around it,
    // hence the step to the parent.
    auto *alignItem = qobject_cast<MenuFlyoutSubItemView *>(align->parentWidget());
    ASSERT_NE(alignItem, nullptr);
    // The sub-menu doesn't exist until the row has been activated, so nothing in it can be looked
    // up before this wait.
    ASSERT_TRUE(waitFor([alignItem] { return alignItem->subMenu() != nullptr; })) << "the alignment sub-menu opens";
    FluentFlyoutListTitle *spread = row(alignItem->subMenu(), "menu_horizontal_distribution");
    ASSERT_NE(spread, nullptr);
    // Both distributions need three nodes, so their enabled colour shows that the right click did
    // not cut the selection down to the node under the pointer.
    for (const char *key : {"menu_horizontal_distribution", "menu_vertical_distribution"}) {
        const FluentFlyoutListTitle *distribution = row(alignItem->subMenu(), key);
        ASSERT_NE(distribution, nullptr) << key;
        EXPECT_EQ(captionColour(distribution), CanvasContextMenu::enabledTextColor) << key << " is offered for three";
    }

    QTest::mouseClick(spread, Qt::LeftButton);
    // Besides checking the close, this lets the next rightClick() tell a newly opened menu from
    // this one.
    ASSERT_TRUE(waitFor([this] { return !anchor->isOpen(); })) << "an enabled row closes the menu";
    const QList<double> xs = middles();
    EXPECT_NEAR(xs[1] - xs[0], xs[2] - xs[1], 1e-6) << "the three are spread evenly";
    EXPECT_EQ(editor.selectionLength(), 3);

    // The first row locks every selected node, not just the one under the pointer.
    menu = rightClick(middleOf(nodes[2]));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(editor.selectionLength(), 3);
    FluentFlyoutListTitle *lock = row(menu, "menu_lock");
    ASSERT_NE(lock, nullptr);
    QTest::mouseClick(lock, Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !anchor->isOpen(); }));
    // All three started unlocked, so the row offered was "menu_lock".
    for (const CanvasNodePtr &node : editor.nodes())
        EXPECT_TRUE(node->lock()) << node->key().toStdString();
}
