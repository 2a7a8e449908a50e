// Printing a label image through PrinterUtil and the CUPS package to the private scheduler's
// capture queues: what reaches the queue (copies, title, options, the PDF), the PDF rasterised again
// with pdftoppm, a Mono page at the printer's resolution, the paper taken from the preferences or
// the capabilities, and failed jobs.
#include "PrintingFixture.h"

#include "CupsConnection.h"
#include "MonoPages.h"
#include "PixspoolCups.h"
#include "PrintSystemError.h"
#include "PrinterUtil.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A round label: a red disc on a transparent ground.
QImage circleLabel(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the ground has to be cleared before anything is
    // painted on it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Smoothing leaves half-transparent pixels along the rim, so the tests look only at the middle
    // and near the corners.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 0));
    // The disc touches all four sides, which leaves just the corners uncovered.
    painter.drawEllipse(QRectF(0, 0, width, height));
    return image;
}

pixspool::PImage pimage(const QImage &image)
{
    return PrinterUtil::pixelsOf(image);
}

// Runs the event loop while it waits, for at most 20 seconds, and gives false when the time is up.
// Tests assert on it before they call result(), which would otherwise block on an unfinished job.
bool waitFor(const QFuture<PrintOutcome> &future)
{
    return QTest::qWaitFor([&future] { return future.isFinished(); }, 20000);
}

// The limits leave room for small shifts in colour on the way through the PDF, yet a rim pixel
// halfway to white, such as 255, 128, 128, is refused.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 245;
}

class PrintJobTest : public PrintingTest
{
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        PrinterUtil::init();
        PrinterUtil::setPackage(jobs);
    }

    std::shared_ptr<pixspool::PixspoolCups> jobs = std::make_shared<pixspool::PixspoolCups>(PRINTING_JOBS_SERVER);
};

TEST_F(PrintJobTest, ALabelOfFortyByThirtyWithThreeCopiesReachesTheQueue)
{
    PrinterUtil::setCurrentPrinter(QStringLiteral("capture"));
    // The documents already there, taken before printing: the wait below needs them to tell the
    // new job's document from older ones.
    const QStringList before = capturedDocuments(QStringLiteral("capture"));

    // The height comes before the width: 30.0 and 40.0 make the label 40 mm wide and 30 mm high,
    // as the media option below shows.
    const QFuture<PrintOutcome> printed = PrinterUtil::printImage(3, circleLabel(320, 240), 30.0, 40.0);
    ASSERT_TRUE(waitFor(printed));
    EXPECT_EQ(printed.result(), PrintOutcome::sent);

    const std::optional<CapturedJob> job = waitForCapturedJob(QStringLiteral("capture"), before);
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->copies, QStringLiteral("3"));
    EXPECT_EQ(job->title, QStringLiteral("Document"));
    // Split at the spaces so that the option has to match as a whole and not as part of a longer
    // one.
    EXPECT_TRUE(job->options.split(QLatin1Char(' ')).contains(QStringLiteral("media=Custom.40x30mm")))
        << job->options.toStdString();
    const PdfFacts facts = pdfFacts(job->document);
    EXPECT_EQ(facts.pages, 1);
    // 40 mm / 25.4 x 72 is 113.39 points, and 30 mm is 85.04.
    EXPECT_EQ(facts.pageSize, QStringLiteral("113.39 x 85.04"));

    // On a 203-dpi printer: red where the label is red, white where the round label leaves its
    // corners transparent.
    const QImage page = rasterised(job->document, 1);
    ASSERT_FALSE(page.isNull());
    // 40 mm at 203 dpi is 319.7 dots and 30 mm is 239.8, so the page comes out at the label
    // image's own 320 x 240.
    EXPECT_EQ(page.size(), QSize(320, 240));
    EXPECT_TRUE(isRed(page.pixel(160, 120)));
    for (const QPoint corner : {QPoint(2, 2), QPoint(317, 2), QPoint(2, 237), QPoint(317, 237)})
        EXPECT_TRUE(isWhite(page.pixel(corner)))
            << corner.x() << "," << corner.y() << " " << std::hex << page.pixel(corner);
}

TEST_F(PrintJobTest, WithoutASizeTheJobTakesThePaperOfThePreferencesElseOfTheCapabilities)
{
    const pixspool::CupsCapabilities label = jobs->capabilities("label203");
    ASSERT_EQ(label.papers.sizes.size(), 3u);
    ASSERT_GE(label.defaultMedia, 0);
    const std::string defaultMedia = label.papers.names.at(static_cast<std::size_t>(label.defaultMedia));
    // The default paper is 50 x 30 mm. The page sizes expected further down follow from it.
    EXPECT_EQ(label.papers.sizes.at(static_cast<std::size_t>(label.defaultMedia)), (pixspool::DcPaperSize{500, 300}));

    // No preferences: the printer's default paper, for every page.
    QTemporaryDir empty;
    QStringList before = capturedDocuments(QStringLiteral("label203"));
    // The second page has no colour: it goes as grey.
    QImage black(100, 60, QImage::Format_ARGB32);
    black.fill(Qt::transparent);
    // Covers the middle half of the image each way. Scaled by four onto the 400 x 240 page it runs
    // from 100 to 300 across and from 60 to 180 down, so (200, 120) is black and (20, 20) is not.
    QPainter(&black).fillRect(QRect(25, 15, 50, 30), Qt::black);
    const std::vector<pixspool::PImage> pages{pimage(circleLabel(100, 60)), pimage(black)};
    // The folder is empty and both sizes are missing, so the capabilities are all that can give
    // the paper.
    EXPECT_TRUE(jobs->printImages("label203", pages, empty.path().toStdString(), 1, std::nullopt, std::nullopt));
    std::optional<CapturedJob> job = waitForCapturedJob(QStringLiteral("label203"), before);
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->copies, QStringLiteral("1")) << "copies always reach the system";
    EXPECT_TRUE(job->options.contains(QString::fromStdString("media=" + defaultMedia))) << job->options.toStdString();
    PdfFacts facts = pdfFacts(job->document);
    EXPECT_EQ(facts.pages, 2);
    EXPECT_EQ(facts.pageSize, QStringLiteral("141.73 x 85.04"));
    const QImage second = rasterised(job->document, 2);
    ASSERT_EQ(second.size(), QSize(400, 240));
    // Compared exactly, unlike the red disc: black and white have to come back unchanged.
    EXPECT_EQ(second.pixel(200, 120), qRgb(0, 0, 0));
    EXPECT_EQ(second.pixel(20, 20), qRgb(255, 255, 255));

    // A label of width 0 through PrinterUtil: the paper of the saved preferences.
    const auto small = std::find(label.papers.sizes.begin(), label.papers.sizes.end(), pixspool::DcPaperSize{400, 300});
    // A paper that is not the default, so a job that overlooked the preferences would show the
    // wrong media name and page size.
    ASSERT_NE(small, label.papers.sizes.end());
    const int smallIndex = static_cast<int>(small - label.papers.sizes.begin());
    const pixspool::DevMode saved = pixspool::withMedia(label.defaults(), label, smallIndex);
    // Saved in PrinterUtil's folder, since the next job goes through PrinterUtil and is given no
    // folder by the test.
    ASSERT_EQ(jobs->savePreferences("label203", saved, PrinterUtil::preferencesFolder().toStdString()), std::nullopt);
    PrinterUtil::setCurrentPrinter(QStringLiteral("label203"));
    // Listed again, or the first job's document would count as the new one.
    before = capturedDocuments(QStringLiteral("label203"));
    // A width of 0 turns into no width at all, and the height alone does not make a paper. The two
    // copies also tell this job from the one before.
    const QFuture<PrintOutcome> printed = PrinterUtil::printImage(2, circleLabel(100, 60), 30.0, 0.0);
    ASSERT_TRUE(waitFor(printed));
    EXPECT_EQ(printed.result(), PrintOutcome::sent);
    job = waitForCapturedJob(QStringLiteral("label203"), before);
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->copies, QStringLiteral("2"));
    EXPECT_TRUE(job->options.contains(
        QString::fromStdString("media=" + label.papers.names.at(static_cast<std::size_t>(smallIndex)))))
        << job->options.toStdString();
    facts = pdfFacts(job->document);
    EXPECT_EQ(facts.pageSize, QStringLiteral("113.39 x 85.04"));
}

TEST_F(PrintJobTest, AMonoPageReachesAThreeHundredDotPrinterDotForDot)
{
    // One inch by half an inch: 300 by 150 dots, the rows padded as a 1-bit QImage pads them.
    const pixspool::PImage page = monoPage(300, 150, 40);
    QTemporaryDir folder;
    const QStringList before = capturedDocuments(QStringLiteral("label300"));
    // In tenths of a millimetre, height first: 127 is half an inch and 254 a whole one, which
    // gives the 72 x 36 points below.
    EXPECT_TRUE(jobs->printImage("label300", page, folder.path().toStdString(), 1, 127, 254));
    const std::optional<CapturedJob> job = waitForCapturedJob(QStringLiteral("label300"), before);
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(pdfFacts(job->document).pageSize, QStringLiteral("72 x 36"));
    // Drawn at the printer's own 300 dpi in black and white, each dot of the page becomes one
    // pixel, so a single dot out of place is counted.
    EXPECT_EQ(pixelsUnlike(rasterised(job->document, 1, 300, true), page), 0);
}

TEST_F(PrintJobTest, AFailedJobLeavesNoJobAndNothingPrints)
{
    QTemporaryDir folder;
    const pixspool::PImage good = pimage(circleLabel(40, 30));
    pixspool::PImage cut = good;
    // Half of the 40 x 30 x 4 = 4800 bytes is left, too few for the stated size. This page comes
    // second, after a good one, so the failure strikes when the document already has a page.
    cut.pixels.resize(cut.pixels.size() / 2);
    const std::vector<pixspool::PImage> pages{good, cut};
    EXPECT_FALSE(jobs->printImages("failing", pages, folder.path().toStdString(), 1, 300, 400));

    // The document goes inside the request that makes the job: a request cut short makes none.
    const pixspool::CupsConnection connection(PRINTING_JOBS_SERVER, pixspool::CupsConnection::Wait::brief);
    const auto jobsMade = [&connection] {
        cups_job_t *list = nullptr;
        // Asks for jobs of all users (0) in every state, so one that was cancelled or aborted
        // counts too. CUPS returns -1 when the request itself fails, so the comparison with 0 does
        // not take a lost connection for an empty queue.
        const int count = cupsGetJobs2(connection.http(), &list, "failing", 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(count, list);
        return count;
    };
    EXPECT_EQ(jobsMade(), 0);
    // A document that went out by mistake would take a moment to arrive, so the test waits a
    // little before it looks for none.
    QTest::qWait(200);
    EXPECT_TRUE(capturedDocuments(QStringLiteral("failing")).isEmpty());

    // Refused before any job exists: an unknown printer (which the scheduler says it does not
    // know), no page, a raw queue without a paper.
    try {
        // These pages include the cut one, yet the expected problem is the unknown printer and not
        // the bad page.
        jobs->printImages("no-such-printer", pages, folder.path().toStdString(), 1, 300, 400);
        ADD_FAILURE() << "a job to an unknown printer went out";
    } catch (const pixspool::PrintSystemError &error) {
        EXPECT_EQ(error.problem(), pixspool::PrintProblem::noPrinter);
    }
    EXPECT_FALSE(jobs->printImages("failing", {}, folder.path().toStdString(), 1, 300, 400));
    // The image is sound here. It is refused because no size is given, the folder holds no
    // preferences and a raw queue names no paper.
    EXPECT_FALSE(jobs->printImage("failing", good, folder.path().toStdString(), 1, std::nullopt, std::nullopt));
    EXPECT_EQ(jobsMade(), 0);
}

TEST_F(PrintJobTest, PrintImageRefusesAtOnceWithoutPrinterOrImage)
{
    // No printer has been set in this test. The answer has to be ready on return, which is why
    // nothing waits for it.
    QFuture<PrintOutcome> printed = PrinterUtil::printImage(1, circleLabel(40, 30), 30, 40);
    EXPECT_TRUE(printed.isFinished()) << "no current printer";
    EXPECT_EQ(printed.result(), PrintOutcome::failed);

    PrinterUtil::setCurrentPrinter(QStringLiteral("capture"));
    printed = PrinterUtil::printImage(1, QImage(), 30, 40);
    EXPECT_TRUE(printed.isFinished());
    EXPECT_EQ(printed.result(), PrintOutcome::failed);

    // A name is set and the image is good, so only the scheduler can tell that the printer is
    // unknown. The result comes later, and as noPrinter rather than failed.
    PrinterUtil::setCurrentPrinter(QStringLiteral("no-such-printer"));
    printed = PrinterUtil::printImage(1, circleLabel(40, 30), 30, 40);
    ASSERT_TRUE(waitFor(printed));
    EXPECT_EQ(printed.result(), PrintOutcome::noPrinter) << "the job failed in the worker";
}

TEST_F(PrintJobTest, TheRasterIsTheCurrentPrintersElseTheLabelImages)
{
    const auto readingNow = [] {
        const QFuture<PrintRasterReading> reading = PrinterUtil::printRaster(30, 40);
        EXPECT_TRUE(QTest::qWaitFor([&reading] { return reading.isFinished(); }, 20000));
        return reading.result();
    };
    // A reading without a raster becomes an empty PrintRaster, so a missing one shows up as a
    // failed comparison and not as an exception.
    const auto rasterNow = [&readingNow] { return readingNow().raster.value_or(PrintRaster{}); };
    EXPECT_EQ(rasterNow(), PrintRaster::labelImageRaster()) << "no current printer";
    PrinterUtil::setCurrentPrinter(QStringLiteral("label203"));
    // The last member is true for a printer whose resolution is read as {203, 203, false}, one
    // without colour.
    EXPECT_EQ(rasterNow(), (PrintRaster{203, 203, true}));
    PrinterUtil::setCurrentPrinter(QStringLiteral("label300"));
    EXPECT_EQ(rasterNow(), (PrintRaster{300, 300, true}));
    PrinterUtil::setCurrentPrinter(QStringLiteral("capture"));
    EXPECT_EQ(rasterNow(), PrintRaster::labelImageRaster()) << "a queue that tells no resolution";
    // A printer the scheduler does not know has no resolution to guess: no raster, and why.
    PrinterUtil::setCurrentPrinter(QStringLiteral("no-such-printer"));
    // Takes the whole reading, since rasterNow would put an empty raster in place of the missing
    // one and hide the reason.
    const PrintRasterReading gone = readingNow();
    EXPECT_FALSE(gone.raster.has_value());
    EXPECT_EQ(gone.problem, PrintOutcome::noPrinter);
}

TEST(PrintImageTest, APaintedPageAsThePackageTakesIt)
{
    QImage blue(2, 1, QImage::Format_RGB32);
    blue.setPixel(0, 0, qRgb(0, 0, 255));
    blue.setPixel(1, 0, qRgb(255, 0, 0));
    const pixspool::PImage colour = PrinterUtil::pixelsOf(blue);
    EXPECT_EQ(colour.width, 2);
    EXPECT_EQ(colour.height, 1);
    EXPECT_EQ(colour.format, pixspool::PixelFormat::Bgra32);
    // The bytes run blue, green, red, alpha: the blue pixel is 255, 0, 0, 255 and the red one 0,
    // 0, 255, 255. The image has no alpha of its own, so it is filled with 255.
    EXPECT_EQ(colour.pixels, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));

    QImage grey(1, 1, QImage::Format_Grayscale8);
    grey.setPixel(0, 0, qRgb(100, 100, 100));
    // A shade is spread over the three colours and made opaque, so grey takes four bytes a pixel
    // as well.
    EXPECT_EQ(PrinterUtil::pixelsOf(grey).pixels, (std::vector<std::uint8_t>{100, 100, 100, 255}));

    // One bit a dot goes as it is, rows padded as the image pads them.
    QImage dots(10, 2, QImage::Format_Mono);
    // Index 1 is black, so a set bit stands for a black dot. The indices passed to fill and
    // setPixel below rely on this order.
    dots.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    dots.fill(0);
    dots.setPixel(0, 0, 1);
    dots.setPixel(9, 1, 1);
    const pixspool::PImage mono = PrinterUtil::pixelsOf(dots);
    EXPECT_EQ(mono.format, pixspool::PixelFormat::Mono);
    EXPECT_EQ(mono.bytesPerLine, dots.bytesPerLine());
    ASSERT_EQ(mono.pixels.size(), static_cast<std::size_t>(dots.sizeInBytes()));
    EXPECT_EQ(mono.pixels[0], 0x80);
    // The highest bit is the leftmost dot. Dot 9 is 8 + 1, so it lies in the row's second byte at
    // the second bit from the top, 0x40; adding bytesPerLine reaches the second row.
    EXPECT_EQ(mono.pixels[static_cast<std::size_t>(dots.bytesPerLine()) + 1], 0x40);
}

TEST(PrintImageTest, MillimetresAsTenthsToTheNearest)
{
    // 29.97 mm is 299.7 tenths and goes up to 300, while 29.94 is 299.4 and goes down to 299.
    // Whether there is a size is decided before rounding: 0.04 still gives a value, 0, while 0.0
    // and negative sizes give none.
    const std::pair<double, std::optional<int>> cases[] = {
        {29.97, 300}, {29.94, 299}, {50.56, 506}, {40.0, 400}, {0.04, 0}, {0.0, std::nullopt}, {-3.0, std::nullopt},
    };
    for (const auto &[millimetres, tenths] : cases)
        EXPECT_EQ(PrinterUtil::tenthsOfMillimetres(millimetres), tenths) << millimetres;
}

} // namespace
