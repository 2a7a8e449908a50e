// The serial print preview printing to the private scheduler's capture queue: the pages are made
// in order on the renderer's worker thread as far as the count needs, the print image at print
// resolution and the cover at the size it is shown; a run waits for the pages it needs, sends one
// job a page, and what each job delivered is rasterised again and its barcode read back; the
// printing dialog's Cancel ends a run at once; the count stays within the 200
// pages; a preview closed while a page is being made gets nothing of it.
#include "AppEvents.h"
#include "BarcodeReadBack.h"
#include "CacheDBUtil.h"
#include "DealImagesDialog.h"
#include "EventBus.h"
#include "GatedPixspool.h"
#include "PixspoolCups.h"
#include "PreviewImageBar.h"
#include "PreviewNumCell.h"
#include "PreviewPageBar.h"
#include "PreviewTemplateLeftBar.h"
#include "PreviewTemplateRightBar.h"
#include "PreviewTemplateSerialContentPage.h"
#include "PreviewTemplateSerialContentPageUtil.h"
#include "PreviewTemplateSerialImagePage.h"
#include "PreviewTemplateSerialPage.h"
#include "PreviewWindow.h"
#include "PrintProgressView.h"
#include "PrinterUtil.h"
#include "PrintingDialog.h"
#include "PrintingFixture.h"
#include "RecordingWakeLock.h"
#include "SerialLabel.h"
#include "Tap.h"
#include "WaitFor.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"
#include "design/dialog/BWDialogTitleBar.h"
#include "node/BarcodeNode.h"
#include "node/LvSerialNode.h"
#include "state/CorvanaController.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Under the sanitizers on a busy machine pages and jobs can take far longer than anywhere else, so
// every wait that needs pages made or jobs sent has a long deadline (it fails only what never
// comes).
constexpr std::chrono::minutes pagesDeadline(5);

// A queue's documents in the order the jobs were made.
QStringList jobsInOrder(const QString &queue = u"capture"_s)
{
    QStringList documents = capturedDocuments(queue);
    const QRegularExpression id(u"job-(\\d+)\\.doc"_s);
    std::sort(documents.begin(), documents.end(), [&id](const QString &a, const QString &b) {
        return id.match(a).captured(1).toInt() < id.match(b).captured(1).toInt();
    });
    return documents;
}

// The Code 128 of the one page a captured PDF holds, read at 300 dpi.
std::optional<QString> decodedJob(const QString &document)
{
    QTemporaryDir folder;
    const QString pdf = QStringLiteral(PRINTING_CAPTURED "/capture/") + document;
    if (!runProgram(u"pdftoppm"_s, {u"-r"_s, u"300"_s, u"-png"_s, u"-singlefile"_s, pdf,
                                    folder.filePath(u"page"_s)}))
        return std::nullopt;
    return decodeBarcode(withQuietZone(QImage(folder.filePath(u"page.png"_s))));
}

class SerialPreviewTest : public PrintingTest
{
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        PrinterUtil::init();
        PrinterUtil::setPackage(gate);
        PrinterUtil::loadData();
        PrinterUtil::setCurrentPrinter(u"capture"_s);
        before = jobsInOrder();
        window = std::make_unique<PreviewWindow>();
        closed = showPreviewTemplateSerialDialog(serialLabel());
        page = window->shown<PreviewTemplateSerialPage>();
        ASSERT_NE(page, nullptr);
        util = page->util();
    }

    void TearDown() override
    {
        gate->release();
        dismissPreviewTemplateSerialDialog();
        window.reset();
        PrintingTest::TearDown();
    }

    // Types the count into the count field as a user does.
    void typeCount(const QString &count)
    {
        QLineEdit *field = page->content()->leftBar()->numCell()->field()->lineEdit();
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, count);
    }

    void pressPrint() { page->content()->leftBar()->printButton()->click(); }

    // Once page 1 is made, Print with the count 20 while page 20 is not: the image dialog it opens
    // (null when none opened). The first job will be held.
    DealImagesDialog *printTwentyBeforeTheirPagesAreMade()
    {
        EXPECT_TRUE(waitFor([this] { return util->ready(); }, pagesDeadline));
        typeCount(u"20"_s);
        EXPECT_LT(util->renderedIndex() + 1, 20);
        gate->hold(1);
        pressPrint();
        return window->shown<DealImagesDialog>();
    }

    // The jobs that reached the queue since the test began, in order.
    QStringList newJobs() const
    {
        QStringList jobs = jobsInOrder();
        jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [this](const QString &job) { return before.contains(job); }),
                   jobs.end());
        return jobs;
    }

    std::shared_ptr<GatedPixspool> gate =
        std::make_shared<GatedPixspool>(std::make_shared<pixspool::PixspoolCups>(PRINTING_JOBS_SERVER));
    QStringList before;
    RecordingWakeLock wakeLock;
    std::unique_ptr<PreviewWindow> window;
    QFuture<void> closed;
    QPointer<PreviewTemplateSerialPage> page;
    PreviewTemplateSerialContentPageUtil *util = nullptr;
};

TEST_F(SerialPreviewTest, SevenLabelsPrintSevenJobsNumberedOneToSevenInOrder)
{
    typeCount(u"7"_s);
    EXPECT_FALSE(util->ready()) << "Print waits for page 1";
    ASSERT_TRUE(waitFor([this] { return util->ready(); }, pagesDeadline));
    pressPrint();

    ASSERT_TRUE(waitFor([this] { return newJobs().size() == 7 && closed.isFinished(); }, pagesDeadline))
        << newJobs().size() << " jobs";
    QTest::qWait(300);
    const QStringList jobs = newJobs();
    ASSERT_EQ(jobs.size(), 7);
    for (int label = 0; label < 7; ++label)
        EXPECT_EQ(decodedJob(jobs[label]), QString::number(label + 1)) << jobs[label].toStdString();
    EXPECT_TRUE(window->toasts.contains(u"Send successfully"_s)) << window->toasts.join(u", "_s).toStdString();
    EXPECT_EQ(wakeLock.calls.mid(0, 2), QStringList({u"enable"_s, u"disable"_s}));
    EXPECT_FALSE(wakeLock.held);
    // One print record of the run, titled as the label.
    EXPECT_EQ(sqliteCommand(u"SELECT title, width, height FROM record"_s).trimmed(), u"Serial|50.0|30.0"_s);
    EXPECT_EQ(QDir(CacheDBUtil::templateFileDir(true)).entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(window->layer()->isShowing(PrintingDialog::tag()));
    EXPECT_FALSE(window->layer()->isShowing(PreviewTemplateSerialPage::tag())) << "a successful run closes the preview";
}

TEST_F(SerialPreviewTest, ARunToALabelPrinterSendsEachPageOnItsDotsInBlackAndWhite)
{
    const QString label203 = u"label203"_s;
    PrinterUtil::setCurrentPrinter(label203);
    const QStringList earlier = jobsInOrder(label203);
    typeCount(u"3"_s);
    ASSERT_TRUE(waitFor([this] { return util->ready(); }, pagesDeadline));
    pressPrint();

    const auto sent = [&] {
        QStringList jobs = jobsInOrder(label203);
        jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [&](const QString &job) { return earlier.contains(job); }),
                   jobs.end());
        return jobs;
    };
    ASSERT_TRUE(waitFor([&] { return sent().size() == 3 && closed.isFinished(); }, pagesDeadline)) << sent().size();
    const QStringList jobs = sent();
    for (int label = 0; label < 3; ++label) {
        // The 50 x 30 mm label as the 203-dpi printer makes it, one dot a pixel.
        const QImage page = rasterised(QStringLiteral(PRINTING_CAPTURED "/label203/") + jobs[label], 1, 203, true);
        EXPECT_EQ(page.size(), QSize(400, 240)) << jobs[label].toStdString();
        EXPECT_EQ(decodePrintedDots(page), QString::number(label + 1)) << jobs[label].toStdString();
    }
}

TEST_F(SerialPreviewTest, ARunOfALabelTooLargeForThePrinterSendsNothingAndSaysSo)
{
    dismissPreviewTemplateSerialDialog();
    ASSERT_TRUE(waitFor([this] { return page.isNull(); }, pagesDeadline));
    // 4.8 m a side: its covers are made for the preview's box, its pages would be gigabytes.
    closed = showPreviewTemplateSerialDialog(serialLabel(QSizeF(4800, 4800)));
    page = window->shown<PreviewTemplateSerialPage>();
    ASSERT_NE(page, nullptr);
    util = page->util();
    // The capture queue states no paper range: the label goes as far as its pages.
    typeCount(u"3"_s);
    ASSERT_TRUE(waitFor([this] { return util->ready(); }, pagesDeadline));
    EXPECT_FALSE(util->shownCover().isEmpty()) << "the label is shown";
    pressPrint();
    ASSERT_TRUE(waitFor([this] { return !window->said().isEmpty() && util->ready(); }, pagesDeadline));
    EXPECT_EQ(window->said(), QStringList{u"The label is too large to print or export\n0 of 3 labels sent"_s});
    EXPECT_EQ(gate->started(), 0) << "no job";
    EXPECT_FALSE(window->layer()->isShowing(PrintingDialog::tag()));
    EXPECT_TRUE(window->layer()->isShowing(PreviewTemplateSerialPage::tag()));
    EXPECT_TRUE(page->content()->leftBar()->printButton()->isEnabled()) << "Print is offered again";
    EXPECT_TRUE(QDir(CacheDBUtil::templateFileDir(true)).entryList(QDir::Files).isEmpty()) << "no record";
}

TEST_F(SerialPreviewTest, CancelWhilePageThreeOfFiveIsSentEndsTheRunAtOnceAndKeepsTheTwoSent)
{
    typeCount(u"5"_s);
    ASSERT_TRUE(waitFor([this] { return util->renderedIndex() >= 4; }, pagesDeadline));
    gate->hold(3);
    pressPrint();
    ASSERT_TRUE(waitFor([this] { return gate->started() == 3; }, pagesDeadline));
    auto *printing = window->shown<PrintingDialog>();
    ASSERT_NE(printing, nullptr);
    printing->actionBar()->negativeButton()->click();

    // Page 3 still waits for its printer: the run is over all the same (once the cancel came over
    // the event bus), and says how far it got.
    ASSERT_TRUE(waitFor([this] { return util->ready(); }, pagesDeadline));
    EXPECT_TRUE(page->content()->leftBar()->printButton()->isEnabled()) << "Print is offered again at once";
    EXPECT_EQ(window->said(), QStringList{u"Printing cancelled\n2 of 5 labels sent, 1 to 2"_s});
    EXPECT_FALSE(window->layer()->isShowing(PrintingDialog::tag()));
    EXPECT_FALSE(wakeLock.held);
    // The two labels that went out are kept under their range.
    EXPECT_EQ(sqliteCommand(u"SELECT title FROM record"_s).trimmed(), u"Serial (1–2)"_s);
    ASSERT_TRUE(waitFor([this] { return gate->answered() == 3 && newJobs().size() == 2; }, pagesDeadline));
    EXPECT_EQ(gate->started(), 3) << "pages 4 and 5 were never sent";
    EXPECT_TRUE(window->layer()->isShowing(PreviewTemplateSerialPage::tag()));
}

TEST_F(SerialPreviewTest, ARunWaitsUnderTheImageDialogForThePagesItNeedsThenStartsByItself)
{
    DealImagesDialog *waiting = printTwentyBeforeTheirPagesAreMade();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(gate->started(), 0);
    // The dialog counts the pages as they are made.
    const int shownAtOpening = waiting->progress()->count();
    ASSERT_TRUE(waitFor([&] { return waiting->progress()->count() > shownAtOpening + 1; }, pagesDeadline));
    waiting->actionBar()->negativeButton()->click();
    QTest::qWait(100);
    // Cancelled: page 20 comes, but nothing is sent.
    ASSERT_TRUE(waitFor([this] { return util->renderedIndex() >= 19; }, pagesDeadline));
    QTest::qWait(400);
    EXPECT_EQ(gate->started(), 0);

    // The pages are made: Print starts at once.
    pressPrint();
    EXPECT_TRUE(window->layer()->isShowing(PrintingDialog::tag()));
    ASSERT_TRUE(waitFor([this] { return gate->started() == 1; }, pagesDeadline));
    window->shown<PrintingDialog>()->actionBar()->negativeButton()->click();
    QTest::qWait(100);
    gate->release();
    ASSERT_TRUE(waitFor([this] { return util->ready(); }, pagesDeadline));
}

// Notes, when the printing dialog comes on screen, what the test asks about that moment.
class PrintingDialogWatch : public QObject
{
public:
    explicit PrintingDialogWatch(std::function<void()> note)
        : m_note(std::move(note))
    {
        qApp->installEventFilter(this);
    }
    ~PrintingDialogWatch() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<PrintingDialog *>(watched))
            m_note();
        return false;
    }

private:
    std::function<void()> m_note;
};

TEST_F(SerialPreviewTest, ARunWaitingForItsPagesStartsOnceThePreparationDialogHasGone)
{
    const QPointer<DealImagesDialog> waiting = printTwentyBeforeTheirPagesAreMade();
    ASSERT_FALSE(waiting.isNull());
    std::optional<bool> preparationLeft;
    int pagesMade = 0;
    const PrintingDialogWatch watch([&] {
        if (preparationLeft)
            return;
        preparationLeft = !waiting.isNull() || window->layer()->isShowing(DealImagesDialog::tag());
        pagesMade = util->renderedIndex() + 1;
    });
    ASSERT_TRUE(waitFor([this] { return gate->started() == 1; }, pagesDeadline));
    ASSERT_TRUE(preparationLeft.has_value()) << "the run opened its printing dialog";
    EXPECT_FALSE(*preparationLeft) << "the preparation dialog had gone from the window";
    EXPECT_GE(pagesMade, 20) << "and the pages the run needs were made";
    window->shown<PrintingDialog>()->actionBar()->negativeButton()->click();
    gate->release();
    ASSERT_TRUE(waitFor([this] { return util->ready(); }, pagesDeadline));
}

TEST_F(SerialPreviewTest, TheCountStaysWithinTheTwoHundredPagesAndZeroIsRefused)
{
    ASSERT_TRUE(waitFor([this] { return util->ready(); }, pagesDeadline));
    const struct
    {
        QString typed;
        QString kept;
        int total;
    } rows[] = {{u"350"_s, u"200"_s, 200}, {u"999"_s, u"200"_s, 200}, {u"7"_s, u"7"_s, 7}, {u""_s, u""_s, 0},
                {u"0"_s, u"0"_s, 0}};
    for (const auto &row : rows) {
        typeCount(row.typed);
        EXPECT_EQ(util->countController()->text(), row.kept) << row.typed.toStdString();
        EXPECT_EQ(util->total(), row.total) << row.typed.toStdString();
        EXPECT_EQ(util->page(), 1);
    }
    // 0 (and empty) at send time: nothing is prepared or sent.
    pressPrint();
    EXPECT_FALSE(window->layer()->isShowing(DealImagesDialog::tag()));
    EXPECT_FALSE(window->layer()->isShowing(PrintingDialog::tag()));
    EXPECT_TRUE(util->ready());
    EXPECT_EQ(window->toasts.size(), 1);
    QTest::qWait(200);
    EXPECT_EQ(gate->started(), 0);
}

} // namespace

namespace {

// The serial number the page shown carries, read from its picture.
std::optional<QString> shownNumber(const PreviewTemplateSerialContentPageUtil &util)
{
    return decodeBarcode(withQuietZone(QImage::fromData(util.shownCover(), "PNG")));
}

} // namespace

TEST_F(SerialPreviewTest, ThePageControlsShowTheMadePagesAndACountChangeReturnsToPageOne)
{
    PreviewPageBar *bar = page->content()->rightBar()->pageBar();
    EXPECT_TRUE(bar->pageControls()->isHidden()) << "one label: no page controls";
    typeCount(u"7"_s);
    EXPECT_FALSE(bar->pageControls()->isHidden());
    EXPECT_EQ(bar->pageTotal()->text(), u"Total 7 pages"_s);
    // Nothing is made before the event loop turns: the next page is not there yet.
    ASSERT_TRUE(util->pages()[1].cover.isEmpty());
    util->onNextPage();
    EXPECT_EQ(util->page(), 1);
    EXPECT_EQ(window->toasts, QStringList{u"Please wait..."_s});
    window->toasts.clear();
    ASSERT_TRUE(waitFor([this] { return util->renderedIndex() >= 6; }, pagesDeadline));

    tap(bar->nextIcon());
    EXPECT_EQ(util->page(), 2);
    EXPECT_EQ(shownNumber(*util), u"2"_s);
    tap(bar->lastIcon());
    EXPECT_EQ(util->page(), 7);
    EXPECT_EQ(bar->pageNumber()->text(), u"7"_s);
    EXPECT_EQ(shownNumber(*util), u"7"_s);
    // Next on the last page does nothing.
    util->onNextPage();
    EXPECT_EQ(util->page(), 7);
    tap(bar->previousIcon());
    EXPECT_EQ(util->page(), 6);
    EXPECT_EQ(shownNumber(*util), u"6"_s);

    typeCount(u"5"_s);
    EXPECT_EQ(util->page(), 1);
    EXPECT_EQ(bar->pageNumber()->text(), u"1"_s);
    EXPECT_EQ(shownNumber(*util), u"1"_s);
    EXPECT_TRUE(window->toasts.isEmpty());
}

TEST_F(SerialPreviewTest, ClosingTheImageDialogByItsCloseButtonKeepsTheRunWaiting)
{
    DealImagesDialog *waiting = printTwentyBeforeTheirPagesAreMade();
    ASSERT_NE(waiting, nullptr);
    tap(waiting->titleBar()->closeButton());
    EXPECT_FALSE(window->layer()->isShowing(DealImagesDialog::tag()));
    // Page 20 is made, and the run starts by itself.
    ASSERT_TRUE(waitFor([this] { return gate->started() == 1; }, pagesDeadline));
    EXPECT_GE(util->renderedIndex(), 19);
    ASSERT_TRUE(window->layer()->isShowing(PrintingDialog::tag()));
    // Cancel ends the run; the page being sent is withdrawn before it reaches the scheduler.
    window->shown<PrintingDialog>()->actionBar()->negativeButton()->click();
    ASSERT_TRUE(waitFor([this] { return util->ready() && gate->answered() == 1; }, pagesDeadline));
    EXPECT_EQ(gate->started(), 1);
    EXPECT_TRUE(newJobs().isEmpty());
}

TEST_F(SerialPreviewTest, PagesAreMadeAsFarAsTheCountNeedsAndAFewAhead)
{
    PreviewTemplateSerialImagePage *renderer = page->renderer();
    const auto madeAndIdle = [&](int pages) {
        return waitFor([&] { return util->renderedIndex() + 1 == pages && !renderer->rendering(); }, pagesDeadline);
    };
    const auto madePages = [this] {
        return std::count_if(util->pages().cbegin(), util->pages().cend(),
                             [](const PrintBean &slot) { return !slot.cover.isEmpty(); });
    };
    const int ahead = PreviewTemplateSerialContentPageUtil::pagesAhead;
    const struct
    {
        QString count;
        int made;
    } rows[] = {{u"1"_s, 1 + ahead}, {u"12"_s, 12 + ahead}, {u"3"_s, 12 + ahead}, {u"30"_s, 30 + ahead}};
    for (const auto &row : rows) {
        typeCount(row.count);
        ASSERT_TRUE(madeAndIdle(row.made)) << row.count.toStdString() << ": " << util->renderedIndex() + 1 << " made";
        EXPECT_EQ(madePages(), row.made) << row.count.toStdString();
        // The last page made carries its own number.
        const QFuture<PrintJobPage> last = renderer->printPage(row.made - 1, PrintRaster::labelImageRaster());
        ASSERT_TRUE(waitFor([&] { return last.isFinished(); }, pagesDeadline));
        EXPECT_EQ(decodeBarcode(withQuietZone(last.result().image)), QString::number(row.made)) << row.count.toStdString();
    }
    // None beyond the last slot.
    typeCount(u"198"_s);
    EXPECT_EQ(util->pagesWanted(), PreviewTemplateSerialContentPageUtil::maxPages);
}

TEST_F(SerialPreviewTest, ThePrintPageIsOnThePrintersDotsAndTheCoverAtTheSizeItIsShown)
{
    ASSERT_TRUE(waitFor([this] { return util->ready(); }, pagesDeadline));
    // One pixel a dot of a 203-dpi label printer, one bit a dot: 50 x 30 mm is 400 x 240 dots.
    const QFuture<PrintJobPage> made = page->renderer()->printPage(0, PrintRaster{203, 203, true});
    ASSERT_TRUE(waitFor([&] { return made.isFinished(); }, pagesDeadline));
    const QImage print = made.result().image;
    EXPECT_EQ(print.format(), QImage::Format_Mono);
    EXPECT_EQ(print.size(), QSize(400, 240));
    EXPECT_EQ(decodeBarcode(withQuietZone(print)), u"1"_s);

    // The cover fills the picture's room on the page, in the screen's pixels, and is shown as made.
    PreviewImageBar *bar = page->content()->rightBar()->imageBar();
    const QSizeF room = PreviewImageBar::room(bar->size());
    EXPECT_EQ(room, PreviewTemplateSerialContentPage::coverBox()) << "the box the covers are made for";
    const QImage cover = QImage::fromData(util->shownCover(), "PNG");
    const QSizeF pixels = room * page->devicePixelRatioF();
    const QSizeF fitted = QSizeF(50, 30).scaled(pixels, Qt::KeepAspectRatio);
    EXPECT_LE(std::abs(cover.width() - fitted.width()), 1) << cover.width() << " for " << fitted.width();
    EXPECT_LE(std::abs(cover.height() - fitted.height()), 1) << cover.height() << " for " << fitted.height();
    EXPECT_EQ(bar->image().size(), cover.size());
}

// An event of the test's own on the event bus: what was fired before it has been delivered when
// it arrives.
struct BusMarker
{};

TEST_F(SerialPreviewTest, APreviewClosedWhileItsWorkerMakesAPageGetsNothing)
{
    typeCount(u"200"_s);
    // Closed while a page is on its way, with pages made already.
    ASSERT_TRUE(waitFor([this] { return util->renderedIndex() >= 2 && page->renderer()->rendering(); }, pagesDeadline));
    QObject listener;
    int pagesTold = 0;
    int markers = 0;
    const EventSubscription pages = eventBus().on<DealImagesChangeEvent>(&listener, [&](const DealImagesChangeEvent &) {
        ++pagesTold;
    });
    const EventSubscription marked = eventBus().on<BusMarker>(&listener, [&](const BusMarker &) { ++markers; });
    dismissPreviewTemplateSerialDialog();
    ASSERT_TRUE(waitFor([this] { return page.isNull() && closed.isFinished(); }, pagesDeadline));

    // The worker has stopped; whatever it answered meanwhile has reached the event loop. Had a
    // page reached the closed preview, its event would come after the first marker.
    eventBus().fire(BusMarker{});
    ASSERT_TRUE(waitFor([&] { return markers == 1; }));
    const int toldBeforeTheMarker = pagesTold;
    eventBus().fire(BusMarker{});
    ASSERT_TRUE(waitFor([&] { return markers == 2; }));
    EXPECT_EQ(pagesTold, toldBeforeTheMarker) << "no page reached the closed preview";
    EXPECT_TRUE(newJobs().isEmpty());
}

TEST_F(SerialPreviewTest, ARunOfPagesMadeAfterPrintSendsTheirNumbersInOrder)
{
    ASSERT_TRUE(waitFor([this] { return util->ready(); }, pagesDeadline));
    typeCount(u"12"_s);
    ASSERT_LT(util->renderedIndex() + 1, 12) << "the run needs pages not made yet";
    pressPrint();
    EXPECT_TRUE(window->layer()->isShowing(DealImagesDialog::tag()));

    ASSERT_TRUE(waitFor([this] { return newJobs().size() == 12 && closed.isFinished(); }, pagesDeadline))
        << newJobs().size() << " jobs";
    const QStringList jobs = newJobs();
    for (int label = 0; label < 12; ++label)
        EXPECT_EQ(decodedJob(jobs[label]), QString::number(label + 1)) << jobs[label].toStdString();
    EXPECT_TRUE(window->toasts.contains(u"Send successfully"_s)) << window->toasts.join(u", "_s).toStdString();
}
