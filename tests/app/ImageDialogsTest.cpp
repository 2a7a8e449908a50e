// The crop editor and the image preview through their dialogs: the tool row's buttons and the
// crop view's frame as a user moves them, and what the opener receives.
#include "ShellFixture.h"

#include "Dialogs.h"
#include "FakeService.h"
#include "ImageCropView.h"
#include "ImageEditMenuBar.h"
#include "ImageEditPage.h"
#include "ImagePreviewPage.h"
#include "PictureSamples.h"
#include "PreviewPicture.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/dialog/BWDialogFrame.h"
#include "design/dialog/BWOverlayService.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTest>

namespace {

// PNG keeps every pixel as it was, so the tests can compare colours exactly. The picture is 40 by
// 30: red at the top left, green at the top right, blue at the bottom left and yellow at the
// bottom right.
QByteArray cornersPng()
{
    return encodedPicture(cornersPicture(), "png");
}

// Each editor test takes the same path: openEditor shows the dialog, press works the tool row or
// the mouse moves the frame, and resultOf waits for what the opener gets. The resulting bytes are
// decoded again, so the checks are on real pixels and not on the view's state.
class ImageDialogsTest : public ShellTest
{
protected:
    // The opener's future together with the page behind it. The page stays null when the topmost
    // dialog holds no ImageEditPage, so a test asserts it before use.
    struct Opened
    {
        QFuture<std::optional<ImageEditInfo>> result;
        ImageEditPage *page = nullptr;
    };

    Opened openEditor(const ImageEditBean &bean)
    {
        Opened opened{showImageEditDialog(bean), nullptr};
        opened.page = topPage<ImageEditPage>();
        // The frame and the mouse positions come from the laid-out size of the crop view. Without
        // this wait a test could read them before the view has its real width.
        if (opened.page)
            waitFor([&] { return opened.page->cropView()->isVisible() && opened.page->cropView()->width() > 100; });
        return opened;
    }

    static void press(BWButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Gives nullopt both when the dialog ended with nothing and when the wait ran out. A test that
    // needs to tell the two apart has to look at isFinished itself.
    static std::optional<ImageEditInfo> resultOf(QFuture<std::optional<ImageEditInfo>> &result)
    {
        if (!waitFor([&] { return result.isFinished(); }))
            return std::nullopt;
        return result.result();
    }
};

} // namespace

TEST_F(ImageDialogsTest, TheToolRowTurnsAndResetsThePictureAndFinishHandsItBack)
{
    const struct
    {
        const char *name;
        QList<int> presses; // 0 right, 1 left, 2 reset
        QSize size;
        // The colour expected at the top left tells the turns apart where the size cannot. A right
        // turn brings the source's bottom left there (blue), a left turn its top right (green),
        // and two right turns its bottom right (yellow).
        QRgb topLeft;
    } rows[] = {
        {"untouched", {}, QSize(40, 30), qRgb(255, 0, 0)},
        {"turned right", {0}, QSize(30, 40), qRgb(0, 0, 255)},
        {"turned left", {1}, QSize(30, 40), qRgb(0, 255, 0)},
        {"turned right twice", {0, 0}, QSize(40, 30), qRgb(255, 255, 0)},
        {"turned, then reset", {0, 2}, QSize(40, 30), qRgb(255, 0, 0)},
    };
    // Every row opens its own editor, so no turn carries over from the row before. This relies on
    // finish closing the dialog, which the last check of the loop confirms.
    for (const auto &row : rows) {
        Opened opened = openEditor({0, std::nullopt, {}, cornersPng()});
        ASSERT_NE(opened.page, nullptr) << row.name;
        EXPECT_EQ(opened.page->size(), ImageEditPage::pageSize);
        ImageEditMenuBar *menu = opened.page->menuBar();
        for (int button : row.presses)
            press(button == 0   ? menu->rotateRightButton()
                  : button == 1 ? menu->rotateLeftButton()
                                : menu->resetButton());
        press(menu->finishButton());
        const std::optional<ImageEditInfo> info = resultOf(opened.result);
        ASSERT_TRUE(info.has_value()) << row.name;
        // value(0) gives a null image when the bytes hold no frame, so the size check below fails
        // with the row's name instead of reading past the end of the list.
        const QImage picture = framesOf(info->bytes).value(0);
        EXPECT_EQ(picture.size(), row.size) << row.name;
        EXPECT_EQ(picture.pixel(1, 1), row.topLeft) << row.name;
        EXPECT_FALSE(BWOverlayService::instance()->isShowing(DialogTag::imageEdit)) << row.name;
    }
}

TEST_F(ImageDialogsTest, DraggingTheFrameCropsTheTurnedPictureToWhatIsShown)
{
    Opened opened = openEditor({0, std::nullopt, {}, cornersPng()});
    ASSERT_NE(opened.page, nullptr);
    ImageCropView *view = opened.page->cropView();
    press(opened.page->menuBar()->rotateRightButton());
    // The picture is now 30 wide and 40 high on the screen: drag the frame's bottom-right corner
    // up and left to the middle of the picture.
    const QRectF frame = view->shownFrame();
    // The frame follows the turn: 40 by 30 became 30 by 40, so width over height has to be 0.75
    // before the drag starts.
    EXPECT_NEAR(frame.width() / frame.height(), 30.0 / 40.0, 0.01);
    // Two pixels inside the corner, so that the press lands within the frame and still takes hold
    // of its corner.
    const QPoint corner = frame.bottomRight().toPoint() - QPoint(2, 2);
    const QPoint middle = frame.center().toPoint();
    QTest::mousePress(view, Qt::LeftButton, {}, corner);
    // A stop halfway makes the drag arrive as several moves, as from a real hand, and not as one
    // jump.
    QTest::mouseMove(view, (corner + middle) / 2);
    QTest::mouseMove(view, middle);
    QTest::mouseRelease(view, Qt::LeftButton, {}, middle);
    // Shown top left of the turned picture is the source's bottom-left quarter: blue.
    press(opened.page->menuBar()->finishButton());
    const std::optional<ImageEditInfo> info = resultOf(opened.result);
    ASSERT_TRUE(info.has_value());
    const QImage picture = framesOf(info->bytes).value(0);
    // Half of 30 by 40 is 15 by 20. One pixel of slack covers the rounding from screen positions
    // to picture pixels.
    EXPECT_NEAR(picture.width(), 15, 1);
    EXPECT_NEAR(picture.height(), 20, 1);
    EXPECT_EQ(picture.pixel(1, 1), qRgb(0, 0, 255));
    // The opposite end of the crop must be blue too. Other colours here would mean that the crop
    // reached beyond the one quarter.
    EXPECT_EQ(picture.pixel(picture.width() - 2, picture.height() - 2), qRgb(0, 0, 255));
}

TEST_F(ImageDialogsTest, TheAvatarCropKeepsASquareUnderTheRoundGuide)
{
    // The shape chooses the round guide and the ratio 1.0 holds the frame square; they are
    // separate fields, and the test checks the effect of both.
    Opened opened = openEditor({ImageEditBean::circleShape, 1.0, {}, cornersPng()});
    ASSERT_NE(opened.page, nullptr);
    ImageCropView *view = opened.page->cropView();
    EXPECT_NE(dynamic_cast<const ImageEditCircleCropLayerPainter *>(&view->layerPainter()), nullptr);
    QRectF frame = view->shownFrame();
    EXPECT_NEAR(frame.width(), frame.height(), 0.5);
    const QPoint corner = frame.topLeft().toPoint() + QPoint(2, 2);
    QTest::mousePress(view, Qt::LeftButton, {}, corner);
    // The move is uneven on purpose, 40 across and 10 down. If the frame simply followed the mouse
    // it would lose its square shape, so equal sides afterwards show that the ratio was applied.
    QTest::mouseMove(view, corner + QPoint(40, 10));
    QTest::mouseRelease(view, Qt::LeftButton, {}, corner + QPoint(40, 10));
    frame = view->shownFrame();
    EXPECT_NEAR(frame.width(), frame.height(), 0.5);
    press(opened.page->menuBar()->finishButton());
    const std::optional<ImageEditInfo> info = resultOf(opened.result);
    ASSERT_TRUE(info.has_value());
    const QImage picture = framesOf(info->bytes).value(0);
    EXPECT_EQ(picture.width(), picture.height());
    // The largest square in a 40 by 30 picture has sides of 30. The corner was dragged inwards, so
    // the result has to be smaller than that.
    EXPECT_LT(picture.width(), 30);
}

TEST_F(ImageDialogsTest, AnAnimatedGifComesBackAnimated)
{
    QFile file(QStringLiteral(APP_TEST_DATA "/three-frames.gif"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Opened opened = openEditor({0, std::nullopt, {}, file.readAll()});
    ASSERT_NE(opened.page, nullptr);
    press(opened.page->menuBar()->rotateRightButton());
    press(opened.page->menuBar()->finishButton());
    const std::optional<ImageEditInfo> info = resultOf(opened.result);
    ASSERT_TRUE(info.has_value());
    const QList<QImage> frames = framesOf(info->bytes);
    // A count of one would mean that the animation was flattened to a still picture. The loop then
    // checks that the turn reached all three frames and not just the first.
    ASSERT_EQ(frames.size(), 3);
    for (const QImage &frame : frames)
        EXPECT_EQ(frame.size(), QSize(30, 40));
}

TEST_F(ImageDialogsTest, NoPictureOrAClosedEditorGivesNothing)
{
    // Bytes that are no picture: finish does nothing and the dialog stays, ready again.
    Opened broken = openEditor({0, std::nullopt, {}, QByteArray("no picture")});
    ASSERT_NE(broken.page, nullptr);
    press(broken.page->menuBar()->finishButton());
    // There is no signal to wait for when nothing is meant to happen, so the event loop runs for a
    // moment to give a wrong result the chance to arrive.
    QTest::qWait(50);
    EXPECT_FALSE(broken.result.isFinished());
    EXPECT_FALSE(broken.page->util().busy());
    EXPECT_TRUE(BWOverlayService::instance()->isShowing(DialogTag::imageEdit));

    // The mask closes it with nothing.
    QWidget *host = BWOverlayService::instance()->topView()->parentWidget();
    // The click goes to the parent of the top view, close to its corner, so that it falls on the
    // mask beside the dialog and not on the page.
    QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(resultOf(broken.result), std::nullopt);
}

TEST_F(ImageDialogsTest, ThePreviewTurnsPagesWithItsArrowsAndWritesTheIndexBack)
{
    FakeService service;
    ASSERT_TRUE(service.listen());
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString path = home() + QStringLiteral("/red.png");
    ASSERT_TRUE(red.save(path));
    QByteArray png;
    QFile readBack(path);
    ASSERT_TRUE(readBack.open(QIODevice::ReadOnly));
    png = readBack.readAll();
    // The delay of 300 ms keeps the third picture loading long enough for the check of loading()
    // below. With an immediate reply that check would depend on timing.
    service.reply(QStringLiteral("GET"), QStringLiteral("/files/slow.png"),
                  FakeReply::text(200, png, "image/png").delayed(300));

    // The bean is shared with the dialog, which writes the current index into it. That is how the
    // test, like any opener, follows the page turns without asking the page.
    auto bean = std::make_shared<ImagePreviewBean>();
    bean->index = 1;
    bean->images = {QVariant(png), QVariant(path), QVariant(service.baseUrl() + QStringLiteral("/files/slow.png")),
                    QVariant(42)};
    showImagePreviewDialog(bean);
    auto *page = topPage<ImagePreviewPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->size(), ImagePreviewPage::pageSize);
    const QList<PreviewPicture *> pictures = page->pictures();
    ASSERT_EQ(pictures.size(), 4);
    EXPECT_FALSE(pictures[0]->picture().isNull()) << "bytes";
    EXPECT_FALSE(pictures[1]->picture().isNull()) << "a local file";
    EXPECT_TRUE(pictures[2]->loading()) << "a web address loads";
    EXPECT_TRUE(pictures[3]->picture().isNull()) << "anything else is an empty page";
    EXPECT_TRUE(waitFor([&] { return !pictures[2]->loading() && !pictures[2]->picture().isNull(); }));

    EXPECT_TRUE(page->previousArrow()->isVisible());
    EXPECT_TRUE(page->nextArrow()->isVisible());
    // The index changes with the tap itself, not once the gallery has finished sliding. The
    // repeated tap is dropped, yet the tap on the other arrow right after it counts, so the
    // one-second pause does not carry over from one arrow to the other.
    QTest::mouseClick(page->nextArrow(), Qt::LeftButton);
    EXPECT_EQ(bean->index, 2);
    QTest::mouseClick(page->nextArrow(), Qt::LeftButton);
    EXPECT_EQ(bean->index, 2) << "a second tap within a second is ignored";
    QTest::mouseClick(page->previousArrow(), Qt::LeftButton);
    EXPECT_EQ(bean->index, 1);
    // The offset is counted in pixels, one page width for each page, so index 1 stands at exactly
    // one width. It is waited for because the index is already set while the gallery may still be
    // moving.
    EXPECT_TRUE(waitFor([&] { return qAbs(page->offset() - page->width()) < 1; })) << "the gallery shows page 1";
    BWOverlayService::instance()->dismiss(DialogTag::imagePreview);

    // The first page shows only the next arrow, the last only the previous one, one page none.
    const struct
    {
        int index;
        int count;
        bool previous;
        bool next;
    } rows[] = {{0, 3, false, true}, {2, 3, true, false}, {0, 1, false, false}};
    for (const auto &row : rows) {
        auto shown = std::make_shared<ImagePreviewBean>();
        shown->index = row.index;
        for (int i = 0; i < row.count; ++i)
            shown->images.append(QVariant(png));
        showImagePreviewDialog(shown);
        ImagePreviewPage *preview = topPage<ImagePreviewPage>();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->previousArrow()->isVisible(), row.previous) << row.index << " of " << row.count;
        EXPECT_EQ(preview->nextArrow()->isVisible(), row.next) << row.index << " of " << row.count;
        // Each row has to dismiss its preview, because the next one looks up its page as the
        // topmost dialog.
        BWOverlayService::instance()->dismiss(DialogTag::imagePreview);
    }
}
