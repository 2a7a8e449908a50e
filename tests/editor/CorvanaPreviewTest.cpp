// The preview of a label document: its two images fitted to the preview's box without a view, at
// another number of pixels a pixel of it, and the print image at print resolution whatever the box;
// the background picture, the round label's corners, the serial number of a page read back from its
// Code 128, captures that fail giving no print image, the labels' language left alone, a preview
// made and captured on a worker thread giving the same page, the view showing what a capture
// renders, and the fonts a document names found in the fonts folder the editor uses.
#include "BarcodeReadBack.h"
#include "ImageTestSupport.h"
#include "InkApart.h"
#include "LabelJsonError.h"
#include "LabelLocalizationsDelegate.h"
#include "node/BarcodeNode.h"
#include "state/CorvanaController.h"
#include "state/CorvanaPreviewController.h"
#include "views/CorvanaPreview.h"
#include "views/nodes/CvTextNode.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// Opaque 0xAARRGGBB, compared with == against decoded pixels. PNG is lossless, so the match can be
// exact; being neither white nor transparent, it tells cover, print image and cut corners apart.
constexpr QRgb labelColour = 0xFF3366CC;

// The documents of these cases name no downloaded font.
const QString noFonts;

// Each case overrides just the fields it is about with designated initializers, which C++ requires
// in declaration order. The sample pixels in the cases are worked out from these defaults, so
// changing one moves them.
struct LabelShape
{
    // In millimetres; the canvas has three units a millimetre, so 60 x 40 becomes 180 x 120 units.
    QSizeF sizeMm = QSizeF(60, 40);
    bool circular = false;
    QRgb background = labelColour;
    std::shared_ptr<LvImage> picture = {};
};

// A label (on blue unless told) holding a Code 128 of the serial number counting from "0001".
QString serialDocument(LabelShape shape = {})
{
    // The writer lives only for this call: the JSON is all a case receives, so a preview under
    // test shares no controller with whoever made its document.
    CorvanaController writer(CorvanaSettings{.backgroundColor = shape.background,
                                             .backgroundImage = shape.picture,
                                             .circular = shape.circular,
                                             .size = shape.sizeMm});
    BarcodeNode::Options code;
    code.node.canvas.key = u"serial-code"_s;
    code.node.canvas.offset = QPointF(10, 10);
    // In canvas units: the code covers x 10 to 170 and y 10 to 70. On the 120 unit high label the
    // lower part stays bare, which is where the cases sample the background.
    code.node.canvas.size = QSizeF(160, 60);
    code.backgroundColor = 0xFFFFFFFF;
    // The number type together with a start value is what makes the code follow the page: index 0
    // gives "0001", index 4 gives "0005".
    code.contentType = NodeContentType::Number;
    code.serial = u"0001"_s;
    code.textPosition = LvBarcodeTextPosition::None;
    writer.addAll({std::make_shared<BarcodeNode>(code)}, false);
    return writer.exportJson();
}

// A key the capture lacks yields empty bytes and so a null image, which then fails the size or
// pixel check of the case instead of crashing here.
QImage imageOf(const PreviewImages &capture, const QString &key)
{
    return QImage::fromData(capture.images.value(key), "PNG");
}

TEST(CorvanaPreview, TheLabelFitsItsBoxAndIsCapturedAtFourPixelsAPixelOfIt)
{
    CorvanaPreviewController preview(serialDocument(), noFonts);
    preview.setBox(QSizeF(360, 360));
    // The smaller ratio wins: 360 / 180 = 2 across against 360 / 120 = 3 down. The label is then
    // 360 x 240, leaving 120 spare rows, 60 above and 60 below.
    EXPECT_EQ(preview.fitScale(), 2.0);
    EXPECT_EQ(preview.labelRect(), QRectF(0, 60, 360, 240)) << "centred";

    const PreviewImages capture = preview.screenshotToImage();
    ASSERT_TRUE(capture.ok()) << capture.error.toStdString();
    EXPECT_EQ(imageOf(capture, u"bg_image"_s).size(), QSize(1440, 960));
    EXPECT_EQ(imageOf(capture, u"bg_white"_s).size(), QSize(1440, 960));
    // One canvas unit is 2 x 4 = 8 pixels here, so the code ends at y = 70 x 8 = 560 and row 900
    // is bare label.
    EXPECT_EQ(imageOf(capture, u"bg_image"_s).pixel(720, 900), labelColour) << "the label's own background";
    EXPECT_EQ(imageOf(capture, u"bg_white"_s).pixel(720, 900), 0xFFFFFFFF) << "the print image is white there";
    EXPECT_EQ(qAlpha(imageOf(capture, u"bg_image"_s).pixel(2, 2)), 0) << "the background's corners are rounded";
}

TEST(CorvanaPreview, TheCoverAtAnyPixelsAPixelAndThePrintPageOnThePrintersDotsWhateverTheBox)
{
    CorvanaPreviewController preview(serialDocument(), noFonts);
    preview.setBox(QSizeF(360, 360));
    // The second argument replaces the default of four image pixels a box pixel, so the cover
    // comes out at the fitted size itself.
    const PreviewImages cover = preview.screenshotToImage(InfiniteCanvasController::LabelImage::Cover, 1);
    ASSERT_TRUE(cover.ok()) << cover.error.toStdString();
    EXPECT_EQ(imageOf(cover, u"bg_image"_s).size(), QSize(360, 240)) << "the label's box in the preview";
    EXPECT_EQ(qAlpha(imageOf(cover, u"bg_image"_s).pixel(1, 1)), 0) << "its corners rounded in the box's pixels";

    // The editor's own capture of the 60 x 40 mm label: twelve pixels a millimetre.
    CorvanaController editor(CorvanaSettings{.size = QSizeF(60, 40)});
    const QSize editorPrint = QImage::fromData(editor.screenshotToImage().value(u"bg_white"_s), "PNG").size();
    ASSERT_EQ(editorPrint, QSize(720, 480));
    // A print job's page: one pixel a printer dot, whatever the box.
    for (const QSizeF box : {QSizeF(360, 360), QSizeF(50, 50), QSizeF(2000, 900)}) {
        // The three boxes fit the label at very different scales, from about 0.28 to 7.5, so a
        // page size that leaned on the box would show up.
        preview.setBox(box);
        EXPECT_EQ(preview.printPage(PrintRaster::labelImageRaster()).image.size(), editorPrint)
            << box.width() << " x " << box.height();
        // Width and height follow separate resolutions: 60 / 25.4 x 203 = 479.5 and 40 / 25.4 x
        // 300 = 472.4, to the nearest dot 480 x 472.
        EXPECT_EQ(preview.printPage(PrintRaster{203, 300, true}).image.size(), QSize(480, 472))
            << box.width() << " x " << box.height();
    }
}

TEST(CorvanaPreview, RoundLabelCornersTransparentInTheCoverWhiteInThePrint)
{
    CorvanaPreviewController preview(serialDocument({.sizeMm = QSizeF(40, 40), .circular = true}), noFonts);
    preview.setBox(QSizeF(200, 200));
    const PreviewImages capture = preview.screenshotToImage();
    ASSERT_TRUE(capture.ok()) << capture.error.toStdString();
    const QImage cover = imageOf(capture, u"bg_image"_s);
    const QImage print = imageOf(capture, u"bg_white"_s);
    ASSERT_EQ(cover.size(), QSize(800, 800));
    // The circle has its centre at (400, 400) and a radius of 400. Each point lies about 537
    // pixels from the centre, well outside it, yet inside the square image.
    for (const QPoint corner : {QPoint(20, 20), QPoint(779, 20), QPoint(20, 779), QPoint(779, 779)}) {
        EXPECT_EQ(qAlpha(cover.pixel(corner)), 0) << corner.x() << "," << corner.y();
        EXPECT_EQ(print.pixel(corner), 0xFFFFFFFF) << corner.x() << "," << corner.y();
    }
    // 300 pixels below the centre, so inside the circle, and below the code, which ends at y = 70
    // x 6.67 = 467.
    EXPECT_EQ(cover.pixel(400, 700), labelColour) << "inside the circle";
}

TEST(CorvanaPreview, TheBackgroundPictureFitsInsideTheLabelAndStaysOffThePrint)
{
    // A square picture on a 3:2 label: full height, centred, the label's colour either side.
    const auto square = LvImage::create(pngBytes(QSize(8, 8), Qt::red), std::nullopt, std::nullopt, LvImageType::Bytes);
    CorvanaPreviewController preview(serialDocument({.picture = square}), noFonts);
    // The box equals the label in canvas units, so the fit is 1 and the capture 720 x 480. The
    // picture takes 480 x 480 of it, from x = 120 to 600; columns 100, 360 and 620 fall left of,
    // on and right of it.
    preview.setBox(QSizeF(180, 120));
    PreviewImages capture;
    // The picture loads on its own time; the label shows its colour until then.
    const bool shown = QTest::qWaitFor([&] {
        // Every poll captures afresh, and qWaitFor runs the event loop in between so that the load
        // can finish. The capture that first showed red is the one checked below.
        capture = preview.screenshotToImage();
        return imageOf(capture, u"bg_image"_s).pixel(360, 460) == qRgb(255, 0, 0);
    });
    ASSERT_TRUE(shown) << "the middle of the picture";
    ASSERT_TRUE(capture.ok()) << capture.error.toStdString();
    const QImage cover = imageOf(capture, u"bg_image"_s);
    EXPECT_EQ(cover.pixel(100, 460), labelColour) << "left of the picture";
    EXPECT_EQ(cover.pixel(620, 460), labelColour) << "right of the picture";
    EXPECT_EQ(imageOf(capture, u"bg_white"_s).pixel(360, 460), 0xFFFFFFFF);
}

TEST(CorvanaPreview, EachSerialIndexShowsItsNumberAndTellsTheView)
{
    CorvanaPreviewController preview(serialDocument(), noFonts);
    preview.setBox(QSizeF(360, 360));
    int changes = 0;
    // Connected after setBox, so that only what follows is counted. The expected three are one for
    // each setSerialIndex, the first to index 0 included, and none for a capture.
    QObject::connect(&preview, &CorvanaPreviewController::changed, [&changes] { ++changes; });

    const std::pair<int, QString> pages[] = {{0, u"0001"_s}, {4, u"0005"_s}, {11, u"0012"_s}};
    for (const auto &[index, number] : pages) {
        // The number is the index added to the start value with its width kept: 11 gives "0012",
        // which also carries into the second digit.
        preview.setSerialIndex(index);
        const PreviewImages capture = preview.screenshotToImage(InfiniteCanvasController::LabelImage::Print);
        ASSERT_TRUE(capture.ok()) << capture.error.toStdString();
        EXPECT_FALSE(capture.images.contains(u"bg_image"_s)) << "only the image asked for";
        EXPECT_EQ(decodeBarcode(withQuietZone(imageOf(capture, u"bg_white"_s))), number) << "index " << index;
    }
    EXPECT_EQ(changes, 3);
}

TEST(CorvanaPreview, ACaptureThatFailsGivesNoPrintImage)
{
    CorvanaPreviewController preview(serialDocument(), noFonts);
    const PreviewImages unsized = preview.screenshotToImage();
    EXPECT_FALSE(unsized.ok()) << "not laid out yet";
    EXPECT_TRUE(unsized.images.isEmpty());

    // Wider than any image can be: the render fails, with nothing half made.
    preview.setBox(QSizeF(1e8, 1e8));
    const PreviewImages huge = preview.screenshotToImage();
    EXPECT_FALSE(huge.ok());
    EXPECT_TRUE(huge.error.contains(u"could not be rendered"_s)) << huge.error.toStdString();
    EXPECT_FALSE(huge.images.contains(u"bg_white"_s));
    EXPECT_TRUE(huge.images.isEmpty());

    preview.setBox(QSizeF(360, 360));
    EXPECT_TRUE(preview.screenshotToImage().ok()) << "the same preview renders at a sane size";
}

TEST(CorvanaPreview, ADocumentThatDoesNotReadMakesNoPreview)
{
    // Three ways to fail: text that is not JSON, JSON whose root is an array, and an object whose
    // schema is empty.
    const QString documents[] = {u"not json"_s, u"[1, 2]"_s, u"{\"schema\": {}, \"templates\": []}"_s};
    for (const QString &document : documents)
        EXPECT_THROW(CorvanaPreviewController preview(document, noFonts), LabelJsonError) << document.toStdString();
}

TEST(CorvanaPreview, OpeningAPreviewLeavesTheLanguageOfTheLabelsAlone)
{
    // Written before the strings are touched, so that nothing the writer does to them can be taken
    // for the preview's doing.
    const QString document = serialDocument();
    LabelLocalizationsDelegate &strings = LabelLocalizationsDelegate::instance();
    const StringTable saved = strings.currentString();
    StringTable shown;
    shown.set(u"node_replica"_s, u"Kopie"_s);
    // A table unlike the saved one, so that a preview resetting the shared strings would be
    // noticed.
    strings.setCurrentString(shown, std::nullopt);
    {
        CorvanaPreviewController preview(document, noFonts);
        EXPECT_EQ(strings.currentString(), shown);
    }
    // The delegate is one instance for the whole process: without this the later cases would run
    // with the replaced table.
    strings.setCurrentString(saved, std::nullopt);
}

TEST(CorvanaPreview, APreviewMadeAndCapturedOnAWorkerThreadGivesTheSamePage)
{
    const QString document = serialDocument();
    CorvanaPreviewController here(document, noFonts);
    here.setBox(QSizeF(360, 360));
    here.setSerialIndex(6);
    const PreviewImages expected = here.screenshotToImage();
    ASSERT_TRUE(expected.ok()) << expected.error.toStdString();

    LabelLocalizationsDelegate &strings = LabelLocalizationsDelegate::instance();
    const StringTable shown = strings.currentString();
    PreviewImages made;
    QThread worker;
    // The QThread object belongs to the main thread, so a queued call would wait for an event loop
    // that is blocked in wait() below. The direct connection runs the lambda on the new thread,
    // where the preview is also destroyed.
    QObject::connect(
        &worker, &QThread::started, &worker,
        [&] {
            CorvanaPreviewController there(document, noFonts);
            there.setBox(QSizeF(360, 360));
            there.setSerialIndex(6);
            made = there.screenshotToImage();
            // The thread's exec() has not begun yet; after this quit() it returns at once and the
            // thread ends.
            worker.quit();
        },
        Qt::DirectConnection);
    worker.start();
    ASSERT_TRUE(worker.wait(std::chrono::minutes(5)));
    // Read only once wait() has seen the thread finish, so the images need no lock.
    ASSERT_TRUE(made.ok()) << made.error.toStdString();
    for (const QString &key : {u"bg_image"_s, u"bg_white"_s})
        EXPECT_EQ(imageOf(made, key), imageOf(expected, key)) << key.toStdString();
    EXPECT_EQ(decodeBarcode(withQuietZone(imageOf(made, u"bg_white"_s))), u"0007"_s);
    EXPECT_EQ(strings.currentString(), shown) << "the labels' language is left alone";
}

TEST(CorvanaPreview, TheViewShowsWhatACaptureRenders)
{
    // On white, the code's quiet zone is the label's background.
    CorvanaPreviewController preview(serialDocument({.background = 0xFFFFFFFF}), noFonts);
    preview.setSerialIndex(4);
    CorvanaPreview view(preview);
    view.resize(360, 360);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(preview.box(), QSizeF(360, 360)) << "the view gives the preview its box";

    const QImage shown = view.grab().toImage();
    // The label starts at y = 60 in the view and is drawn at twice its size, so the code spans x
    // 20 to 340 and y 80 to 200, with this point inside.
    EXPECT_EQ(qGray(shown.pixel(100, 100)), 0) << "a bar of the code, at twice its size in canvas units";
    EXPECT_EQ(decodeBarcode(withQuietZone(shown)), u"0005"_s);

    preview.setSerialIndex(6);
    // grab() renders the widget on the spot, so no events need to be processed after the index
    // changes.
    EXPECT_EQ(decodeBarcode(withQuietZone(view.grab().toImage())), u"0007"_s) << "repainted at the new index";
}

TEST(CorvanaPreview, AFontOfTheFontsFolderIsDrawnAsTheEditorDrawsIt)
{
    // A downloaded font: a system font kept under a family this computer does not have.
    QTemporaryDir fonts;
    ASSERT_TRUE(fonts.isValid());
    ASSERT_TRUE(QFile::copy(u"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"_s, fonts.filePath(u"probe.ttf"_s)));
    CorvanaController editor(CorvanaSettings{.fontDirPath = fonts.path(), .size = QSizeF(50, 30)});
    // The document refers to the font by this family and file name; the file itself is found only
    // through the folder given to the editor or the preview.
    const auto font = std::make_shared<LvFontFamily>(
        LvFontFamily::Fields{.fontFamily = u"Probe Mono"_s, .fileName = u"probe.ttf"_s});
    editor.addAll({std::make_shared<CvTextNode>(LvTextNode::Options{
                      .node = {.canvas = {.offset = QPointF(6, 20)}}, .text = u"Wig 1234"_s, .lvFontFamily = font})},
                  false);
    editor.buildNodes();
    const QImage shown = QImage::fromData(editor.screenshotToImage().value(u"bg_white"_s), "PNG");
    ASSERT_FALSE(shown.isNull());

    // The preview at the editor's scale: the label's own size in canvas units.
    const auto page = [&](const QString &folder) {
        CorvanaPreviewController preview(editor.exportJson(), folder);
        // Makes the fit 1, so the 150 x 90 unit label is captured at 600 x 360, the same as the
        // editor's twelve pixels a millimetre. The two can then be compared pixel for pixel.
        preview.setBox(preview.storage().schema.size);
        const PreviewImages capture = preview.screenshotToImage(InfiniteCanvasController::LabelImage::Print);
        // Not ASSERT_TRUE, which returns without a value and so cannot be used in a lambda that
        // returns an image.
        EXPECT_TRUE(capture.ok()) << capture.error.toStdString();
        return imageOf(capture, u"bg_white"_s);
    };
    const QImage printed = page(fonts.path());
    ASSERT_EQ(printed.size(), shown.size());
    // A small allowance rather than equality. The check below is its control: with the folder left
    // out the difference must exceed 0.3, so a silent fallback to another face could not pass
    // here.
    EXPECT_LT(inkApart(printed, shown, shown.size()), 0.02) << "the page is drawn in the downloaded font";
    EXPECT_GT(inkApart(page(noFonts), shown, shown.size()), 0.3)
        << "without the folder the face differs: the test sees it";
}

} // namespace
