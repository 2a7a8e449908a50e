// The mouse cursor the editor asks the canvas for: the armed kind's picture, the hand while Space is
// held, the move cursor over a (turned) node, and the canvas's own cursor otherwise and for every
// state until the pictures have loaded.
#include "InfiniteCanvas.h"
#include "node/ShapeNode.h"
#include "state/CorvanaController.h"
#include "utils/CvUtils.h"
#include "views/LabelMouseCursors.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <numbers>

namespace {

std::unique_ptr<CorvanaController> makeWideEditor()
{
    return std::make_unique<CorvanaController>(CorvanaSettings{.size = QSizeF(100, 60)});
}

// The viewport shows the canvas at zoom 2 from (10, 10), so every rule reads the pointer through
// the transform.
const QTransform view(2, 0, 0, 2, 10, 10);

// With the view above, canvas point (60, 40) becomes (2 * 60 + 10, 2 * 40 + 10) = (130, 90).
QPointF onScreen(QPointF canvasPoint)
{
    return view.map(canvasPoint);
}

// A 60 x 20 box at (30, 30) turned 45 degrees clockwise about its centre (60, 40), and an upright
// 40 x 20 box at (150, 30).
void addNodes(CorvanaController &editor)
{
    auto box = [](const char *key, QPointF offset, QSizeF size, double angle) {
        return std::make_shared<ShapeNode>(ShapeNode::Options{
            .node = {.canvas = {.key = QString::fromLatin1(key), .size = size, .angle = angle, .offset = offset}}});
    };
    editor.addAll({box("turned", QPointF(30, 30), QSizeF(60, 20), 45),
                   box("upright", QPointF(150, 30), QSizeF(40, 20), 0)},
                  false);
}

// A point on the turned box's long axis, 25 units from its centre: inside the turned body but
// below its upright box.
QPointF turnedBody()
{
    // The two offsets are equal because 45 degrees clockwise points right and down: 25 * 0.707 is
    // about 17.7, so the point is (77.7, 57.7). The box before turning ends at y = 50, while along
    // its axis 25 is still short of the half length of 30.
    const double r = 25 * std::cos(std::numbers::pi / 4);
    return QPointF(60 + r, 40 + r);
}

// One of three outcomes. hand is looked at first, then picture; with neither set the editor must
// return no cursor and so leave the choice to the canvas. hotSpot counts only with a picture.
struct Expected
{
    // The picture shown, or nothing for the hand or the canvas's own cursor.
    const char *picture = nullptr;
    QPoint hotSpot = {};
    bool hand = false;
};

struct CursorCase
{
    const char *name;
    std::optional<WillNewNodeInfo> armed;
    bool space;
    bool handleDragging;
    QPointF pointer; // canvas units
    Expected expected;
};

const Expected defer{};
const Expected hand{.hand = true};
const Expected move{.picture = "cursor_movement.png", .hotSpot = QPoint(100, 100)};

Expected kindPicture(const char *picture)
{
    return {.picture = picture, .hotSpot = QPoint(63, 63)};
}

WillNewNodeInfo armed(NodeCode code, std::optional<LvShapeNodeType> shape = std::nullopt)
{
    return {.code = code, .shapeType = shape};
}

// Clear of both boxes: the upright one begins at x = 150, and along the turned box's axis the
// point is about 85 units from the centre, where the half length is 30.
const QPointF nothing(120, 100);

// The rows fix the order of the rules: an armed kind beats Space, Space beats a handle drag, and a
// handle drag beats the node under the pointer. Nodes are hit by their turned shape: (32, 32) lies
// in the turned box's unturned outline, but measured across its axis it is about 14 units from the
// centre and the half height is 10. The point at 190.5 is half a unit, one screen pixel, past the
// edge at 190, so the move cursor must not use the wider hit tolerance.
const CursorCase cases[] = {
    {"rectangle", armed(NodeCode::Path, LvShapeNodeType::Rectangle), false, false, nothing,
     kindPicture("cursor_rectangle.png")},
    {"square", armed(NodeCode::Path, LvShapeNodeType::Square), false, false, nothing, kindPicture("cursor_rectangle.png")},
    {"oval", armed(NodeCode::Path, LvShapeNodeType::Oval), false, false, nothing, kindPicture("cursor_roundness.png")},
    {"circle", armed(NodeCode::Path, LvShapeNodeType::Circular), false, false, nothing,
     kindPicture("cursor_roundness.png")},
    {"triangle", armed(NodeCode::Path, LvShapeNodeType::Triangle), false, false, nothing,
     kindPicture("cursor_triangle.png")},
    {"shape without a type", armed(NodeCode::Path), false, false, nothing, defer},
    {"line", armed(NodeCode::Line), false, false, nothing, {.picture = "cursor_common.png", .hotSpot = QPoint(100, 100)}},
    {"barcode", armed(NodeCode::Barcode), false, false, nothing, kindPicture("cursor_bar.png")},
    {"QR code", armed(NodeCode::Qrcode), false, false, nothing, kindPicture("cursor_qr.png")},
    {"image", armed(NodeCode::Image), false, false, nothing, kindPicture("cursor_image.png")},
    {"material", armed(NodeCode::Material), false, false, nothing, kindPicture("cursor_image.png")},
    {"symbol", armed(NodeCode::Symbol), false, false, nothing, kindPicture("cursor_image.png")},
    {"serial number", armed(NodeCode::SerialNumber), false, false, nothing, kindPicture("cursor_sequence.png")},
    {"text", armed(NodeCode::Text), false, false, nothing, kindPicture("cursor_text.png")},
    {"date and time", armed(NodeCode::Datetime), false, false, nothing, kindPicture("cursor_time.png")},
    {"a kind without a picture", armed(NodeCode::Table), false, false, nothing, defer},
    {"armed text wins over Space and a node", armed(NodeCode::Text), true, false, turnedBody(),
     kindPicture("cursor_text.png")},
    {"Space over a node", std::nullopt, true, false, turnedBody(), hand},
    {"Space while a handle is dragged", std::nullopt, true, true, nothing, hand},
    {"handle dragged over a node", std::nullopt, false, true, turnedBody(), defer},
    {"turned node's body", std::nullopt, false, false, turnedBody(), move},
    {"turned node's centre", std::nullopt, false, false, QPointF(60, 40), move},
    {"corner of the turned node's upright box", std::nullopt, false, false, QPointF(32, 32), defer},
    {"upright node", std::nullopt, false, false, QPointF(170, 40), move},
    {"just right of the upright node, within the hit tolerance", std::nullopt, false, false, QPointF(190.5, 40), defer},
    {"nothing", std::nullopt, false, false, nothing, defer},
};

// Goes through QImage because images compare by pixel with ==, which QPixmap does not offer.
QImage picture(const char *name)
{
    return QPixmap(CvUtils::imgPath(QString::fromLatin1(name))).toImage();
}

void expectCursor(const std::optional<QCursor> &cursor, const Expected &expected)
{
    if (expected.hand) {
        ASSERT_TRUE(cursor.has_value());
        EXPECT_EQ(cursor->shape(), Qt::PointingHandCursor);
        return;
    }
    if (!expected.picture) {
        EXPECT_FALSE(cursor.has_value()) << "shape " << (cursor ? cursor->shape() : -1);
        return;
    }
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor->hotSpot(), expected.hotSpot);
    const QImage expectedPicture = picture(expected.picture);
    // A picture that can't be loaded gives a null image, and two null images compare equal, so
    // without this check a missing file could pass.
    ASSERT_FALSE(expectedPicture.isNull()) << expected.picture;
    EXPECT_EQ(cursor->pixmap().toImage(), expectedPicture);
}

} // namespace

TEST(CorvanaCursorTest, EachRuleDefersUntilThePicturesLoadThenGivesItsCursor)
{
    for (const CursorCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh editor per case starts with its pictures unloaded, which the check before the
        // wait depends on.
        auto editor = makeWideEditor();
        addNodes(*editor);
        editor->setTransform(view);
        // The editor takes the pointer in screen pixels, so the canvas point has to go through the
        // same view that was just set.
        editor->setLastPointerPosition(onScreen(c.pointer));
        editor->setWillNewNodeInfo(c.armed);
        editor->setSpacePressed(c.space);
        editor->setHandleDragging(c.handleDragging);

        // Checked for the hand too, although it is one of Qt's own shapes: until loading is done
        // every case answers with no cursor.
        EXPECT_FALSE(editor->cursor().has_value()) << "the pictures load only once the event loop turns";
        ASSERT_TRUE(waitFor([&] { return editor->labelCursors().isLoaded(); }));
        expectCursor(editor->cursor(), c.expected);
    }
}

TEST(CorvanaCursorTest, ArmingAndDisarmingChangeTheCanvasCursorAtOnce)
{
    auto editor = makeWideEditor();
    InfiniteCanvas canvas(editor.get());
    canvas.resize(400, 300);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    // Arming before the pictures are loaded would yield no cursor, so the wait comes first.
    ASSERT_TRUE(waitFor([&] { return editor->labelCursors().isLoaded(); }));
    // The editor holds no nodes, so the pointer is over nothing and only arming can change the
    // cursor.
    QTest::mouseMove(&canvas, QPoint(20, 20));

    editor->setWillNewNodeInfo(armed(NodeCode::Path, LvShapeNodeType::Rectangle));
    // No event loop turns between arming and this check, so the change has to reach the widget
    // within setWillNewNodeInfo itself.
    EXPECT_EQ(canvas.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(canvas.cursor().hotSpot(), QPoint(63, 63));
    EXPECT_EQ(canvas.cursor().pixmap().toImage(), picture("cursor_rectangle.png"));

    editor->setWillNewNodeInfo(armed(NodeCode::Text));
    EXPECT_EQ(canvas.cursor().pixmap().toImage(), picture("cursor_text.png")) << "arming again replaces the kind";

    editor->setWillNewNodeInfo(std::nullopt);
    EXPECT_EQ(canvas.cursor().shape(), Qt::ArrowCursor) << "nothing armed, nothing under the pointer";
}
