// The single print preview opened as the print command opens it, pressed through its widgets,
// printing to the private scheduler's capture queue: what the job carries, what the user is told,
// the print record kept in the records folder and the record table, and when the dialog closes.
#include "PreviewFixture.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "BarcodeReadBack.h"
#include "CacheDBUtil.h"
#include "CupsPreferencesDialog.h"
#include "EventBus.h"
#include "GatedPixspool.h"
#include "LocaleUtil.h"
#include "PreviewImageBar.h"
#include "PreviewNumCell.h"
#include "PreviewPageBar.h"
#include "PreviewTemplateLeftBar.h"
#include "PreviewTemplatePage.h"
#include "PreviewTemplateRightBar.h"
#include "PreviewTemplateUtil.h"
#include "PrinterUtil.h"
#include "RenderedLabel.h"
#include "Tap.h"
#include "TwoCodesDocument.h"
#include "TemplateFile.h"
#include "TimeUtil.h"
#include "WaitFor.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"
#include "design/dialog/BWDialogFrame.h"
#include "design/dialog/BWDialogTitleBar.h"
#include "design/dialog/BWOverlayService.h"
#include "design/dialog/BWSinglePickerWidget.h"
#include "fluent/FluentOneLineText.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 printedAt = 1765800000123;

// The shelf label as a copy of a cloud template that has its own row.
TemplateBean renderedRecord()
{
    TemplateBean record = renderedShelfLabel();
    record.id = u"cloud-7"_s;
    record.db_id = u"12"_s;
    record.visibility = u"PUBLIC"_s;
    return record;
}

class PreviewTemplateTest : public PreviewTest
{
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        TimeUtil::setClock([] { return QDateTime::fromMSecsSinceEpoch(printedAt); });
        // The record table exists from the database's first use.
        CacheDBUtil::queryTemplateTotalPage({.record = true});
        eventBus().on<PrintRecordRefreshEvent>(window.get(), [this](const PrintRecordRefreshEvent &) { ++recordEvents; });
        record = renderedRecord();
        ASSERT_FALSE(record.printData.isEmpty());
    }

    void TearDown() override
    {
        TimeUtil::setClock({});
        PreviewTest::TearDown();
    }

    // Opens the preview as the print command does; the page inside the dialog.
    PreviewTemplatePage *open()
    {
        closed = showPreviewTemplateDialog(record);
        auto *frame = qobject_cast<BWDialogFrame *>(BWOverlayService::instance()->topView());
        return frame ? qobject_cast<PreviewTemplatePage *>(frame->content()) : nullptr;
    }

    bool showing() const { return BWOverlayService::instance()->isShowing(PreviewTemplatePage::tag()); }

    QStringList recordFiles() const { return QDir(CacheDBUtil::templateFileDir(true)).entryList(QDir::Files); }

    QString recordRows() const
    {
        return sqliteCommand(u"SELECT title, fileName, timestamp, width, height, netId FROM record"_s);
    }

    // Presses Print and waits for the job's answer; `sending`: a job is sent, and until its answer
    // comes Print does nothing.
    void print(PreviewTemplatePage *page, bool sending = false)
    {
        const QPointer<BWButton> button = page->leftBar()->printButton();
        tap(button);
        if (sending) {
            EXPECT_TRUE(button->options().disabled);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !showing() || (button && !button->options().disabled); }, 20000));
        // Events fired on the bus arrive through the event loop.
        QCoreApplication::processEvents();
    }

    TemplateBean record;
    QFuture<void> closed;
    int recordEvents = 0;
};

} // namespace

TEST_F(PreviewTemplateTest, APrintSendsTheCopiesStoresTheRecordOnceAndCloses)
{
    PrinterUtil::setCurrentPrinter(queue);
    PreviewTemplatePage *page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->size(), QSize(770, 540));
    EXPECT_EQ(page->titleBar()->titleLabel()->text(), text("print_preview"));
    EXPECT_EQ(page->leftBar()->printerCell()->printerText()->text(), queue);
    EXPECT_FALSE(page->rightBar()->pageBar()->pageControls()->isVisible()) << "a single label has no pages";
    EXPECT_EQ(page->rightBar()->imageBar()->image().size(), QImage::fromData(record.editCoverData).size())
        << "the label as shown, with its background";

    QLineEdit *copies = page->leftBar()->numCell()->field()->lineEdit();
    copies->setFocus();
    copies->selectAll();
    QTest::keyClicks(copies, u"3"_s);
    const QStringList before = capturedDocuments(queue);
    print(page, true);

    EXPECT_EQ(toastText(), text("success_send"));
    EXPECT_FALSE(showing()) << "a successful print closes the dialog";
    EXPECT_TRUE(waitFor([&] { return closed.isFinished(); }));
    const std::optional<CapturedJob> job = waitForCapturedJob(queue, before);
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->copies, u"3"_s);
    EXPECT_EQ(capturedDocuments(queue).size(), before.size() + 1) << "one job";
    const QImage page1 = rasterised(job->document, 1);
    ASSERT_FALSE(page1.isNull());
    EXPECT_EQ(decodeBarcode(withQuietZone(page1)), u"SHELF-42"_s) << "the label on white reached the printer";

    // The record: one file named by the time stamp, one row with the same stamp.
    const QString name = QString::number(printedAt) + u".vqz"_s;
    EXPECT_EQ(recordFiles(), QStringList{name});
    EXPECT_EQ(recordRows().toStdString(),
              (u"Shelf|"_s + name + u"|"_s + QString::number(printedAt) + u"|60.0|40.0|"_s).toStdString());
    const std::optional<TemplateBean> stored = TemplateFile::read(CacheDBUtil::templateFileDir(true) + u"/"_s + name);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->printRecord);
    EXPECT_EQ(stored->visibility, u"PRIVATE"_s);
    EXPECT_TRUE(stored->id.isEmpty());
    EXPECT_TRUE(stored->db_id.isEmpty());
    EXPECT_EQ(stored->title, u"Shelf"_s);
    EXPECT_EQ(stored->editJsonString, record.editJsonString);
    EXPECT_EQ(stored->editCoverData, record.editCoverData);
    EXPECT_EQ(stored->printData, record.printData);
    EXPECT_EQ(recordEvents, 1);
    // The template the preview was given keeps its own row: the record table alone changed.
    EXPECT_EQ(sqliteCommand(u"SELECT count(*) FROM template"_s), u"0"_s);
}

TEST_F(PreviewTemplateTest, AFailedPrintKeepsTheDialogOpenAndStoresNothing)
{
    PreviewTemplatePage *page = open();
    ASSERT_NE(page, nullptr);
    // Chosen once the preview's list is in: a printer the scheduler does not know.
    ASSERT_TRUE(QTest::qWaitFor([] { return !PrinterUtil::printers().isEmpty(); }, 20000));
    PrinterUtil::setCurrentPrinter(u"no-such-printer"_s);
    print(page);
    EXPECT_EQ(toastText(), text("failure_printer_gone"));
    EXPECT_TRUE(showing());
    EXPECT_FALSE(page->leftBar()->printButton()->options().disabled) << "Print is enabled again for another try";
    EXPECT_TRUE(recordFiles().isEmpty());
    EXPECT_EQ(recordRows(), QString());
    EXPECT_EQ(recordEvents, 0);

    // The next try, on a printer that prints, succeeds and keeps the one record.
    PrinterUtil::setCurrentPrinter(queue);
    print(page);
    EXPECT_EQ(toastText(), text("success_send"));
    EXPECT_FALSE(showing());
    EXPECT_EQ(recordFiles().size(), 1);
    EXPECT_EQ(recordEvents, 1);
}

TEST_F(PreviewTemplateTest, ALabelWhoseDocumentDoesNotReadIsNotSentAndTheDialogStaysOpen)
{
    // The page a job sends is made from the document: a document that does not read makes none.
    record.editJsonString = u"{\"schema\": "_s;
    PrinterUtil::setCurrentPrinter(queue);
    PreviewTemplatePage *page = open();
    ASSERT_NE(page, nullptr);
    const QStringList before = capturedDocuments(queue);
    print(page);
    EXPECT_EQ(toastText(), text("failure_command_send"));
    EXPECT_TRUE(showing());
    EXPECT_FALSE(page->leftBar()->printButton()->options().disabled) << "Print is enabled again";
    EXPECT_TRUE(recordFiles().isEmpty());
    QTest::qWait(500);
    EXPECT_EQ(capturedDocuments(queue), before) << "no job";
}

TEST_F(PreviewTemplateTest, ALabelMetresWideIsRefusedWithAMessageAndNoJob)
{
    // 4.8 m a side: its page would be gigabytes at any printer's resolution. The preview shows it
    // all the same (its pictures are made for the preview's box).
    record = renderedDocument(twoCodesDocument(QSizeF(4800, 4800), 3.0), QSizeF(4800, 4800), QSizeF(120, 80));
    ASSERT_FALSE(record.printData.isEmpty());
    PreviewTemplatePage *page = open();
    ASSERT_NE(page, nullptr);
    // A label printer, and the queue that tells no resolution (twelve pixels a millimetre).
    for (const QString &printer : {labelQueue(203), queue}) {
        SCOPED_TRACE(printer.toStdString());
        PrinterUtil::setCurrentPrinter(printer);
        const QStringList before = capturedDocuments(printer);
        print(page);
        // The label printer states its widest paper, which refuses the label before its pages are
        // made; the queue that states none makes them and finds them too large.
        if (printer == queue)
            EXPECT_EQ(toastText(), text("failure_label_too_large"));
        else
            EXPECT_TRUE(toastText().contains(u"larger than printer %1 takes"_s.arg(printer))) << toastText().toStdString();
        EXPECT_TRUE(showing());
        EXPECT_FALSE(page->leftBar()->printButton()->options().disabled) << "Print is enabled again";
        EXPECT_EQ(capturedDocuments(printer), before) << "no job: nothing was sent";
    }
    EXPECT_TRUE(recordFiles().isEmpty());
    EXPECT_EQ(recordEvents, 0);
}

TEST_F(PreviewTemplateTest, ACountOfZeroOrNoneIsRefusedBeforeAnythingIsSent)
{
    PrinterUtil::setCurrentPrinter(queue);
    PreviewTemplatePage *page = open();
    ASSERT_NE(page, nullptr);
    const QStringList before = capturedDocuments(queue);
    for (const QString &count : {QString(), u"0"_s, u"000"_s}) {
        // Set as a program would: the field never lost the focus that would have made it 1.
        page->util()->copies()->setText(count);
        tap(page->leftBar()->printButton());
        EXPECT_EQ(toastText(), text("hint_print_count")) << count.toStdString();
        EXPECT_TRUE(showing());
        EXPECT_FALSE(page->leftBar()->printButton()->options().disabled);
    }
    QTest::qWait(300);
    EXPECT_EQ(capturedDocuments(queue), before);
    EXPECT_TRUE(recordFiles().isEmpty());
}

TEST_F(PreviewTemplateTest, ARecordThatCannotBeKeptIsToldAndTheDialogClosesAllTheSame)
{
    const struct
    {
        const char *what;
        std::function<void()> breakStorage;
    } rows[] = {
        // The records folder is a file: the record file cannot be written.
        {"file",
         [] {
             QDir(CacheDBUtil::templateFileDir(true)).removeRecursively();
             QFile blocker(CacheDBUtil::templateFileDir(true));
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
         }},
        // The record table is gone: the row cannot be stored.
        {"row", [] { ASSERT_EQ(sqliteCommand(u"DROP TABLE record"_s), QString()); }},
    };
    PrinterUtil::setCurrentPrinter(queue);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // Storage as a fresh start finds it, then broken.
        QFile::remove(CacheDBUtil::templateFileDir(true));
        restartStorage();
        CacheDBUtil::queryTemplateTotalPage({.record = true});
        ASSERT_TRUE(QFileInfo(CacheDBUtil::templateFileDir(true)).isDir());
        row.breakStorage();
        PreviewTemplatePage *page = open();
        ASSERT_NE(page, nullptr);
        const QStringList before = capturedDocuments(queue);
        print(page);
        EXPECT_EQ(toastText(), text("failure_print_record"));
        EXPECT_FALSE(showing()) << "the labels are printed: nothing invites printing them again";
        ASSERT_TRUE(waitForCapturedJob(queue, before).has_value());
        EXPECT_EQ(capturedDocuments(queue).size(), before.size() + 1);
        EXPECT_TRUE(recordFiles().isEmpty()) << "no record file without its row";
        EXPECT_EQ(recordEvents, 0);
    }
}

TEST_F(PreviewTemplateTest, ThePrinterPickerChoosesTheCurrentPrinter)
{
    PrinterUtil::setCurrentPrinter(queue);
    int changes = 0;
    eventBus().on<CurrentPrinterChange>(window.get(), [&](const CurrentPrinterChange &) { ++changes; });
    PreviewTemplatePage *page = open();
    ASSERT_NE(page, nullptr);
    // The preview asks the print system for its printers when it opens; the list comes later.
    ASSERT_TRUE(waitFor([] { return PrinterUtil::printers().contains(u"label203"_s); }));
    tap(page->leftBar()->printerCell()->printerBox());
    auto *frame = qobject_cast<BWDialogFrame *>(BWOverlayService::instance()->topView());
    auto *list = frame ? qobject_cast<BWSinglePickerWidget *>(frame->content()) : nullptr;
    ASSERT_NE(list, nullptr);
    EXPECT_LE(list->width(), 360);
    const QStringList printers = PrinterUtil::printers();
    ASSERT_EQ(list->cells().size(), printers.size());
    const qsizetype label = printers.indexOf(u"label203"_s);
    ASSERT_GE(label, 0);
    tap(list->cells()[label]);
    ASSERT_TRUE(waitFor([&] { return PrinterUtil::currentPrinter() == u"label203"_s; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(page->leftBar()->printerCell()->printerText()->text(), u"label203"_s);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(showing()) << "the preview stays";
}

TEST_F(PreviewTemplateTest, ThePrinterSettingsSpeakTheInterfacesLanguage)
{
    jobs->setPreferencesDialog(std::make_shared<CupsPreferencesDialog>());
    PrinterUtil::setCurrentPrinter(u"label203"_s);
    LocaleUtil::updateLocal(QLocale(u"zh_CN"_s));
    const auto zh = [](const char *key) { return AppTranslation::lookup(QLatin1String(key), u"zh_CN"_s); };
    PreviewTemplatePage *page = open();
    ASSERT_NE(page, nullptr);
    tap(page->leftBar()->printerCell()->settingsButton());
    QPointer<CupsPreferencesWindow> dialog;
    ASSERT_TRUE(waitFor([&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<CupsPreferencesWindow *>(widget); window && window->isVisible())
                dialog = window;
        return dialog != nullptr;
    })) << "the printer's dialog opens once the print system has answered";

    EXPECT_EQ(dialog->windowTitle(), zh("print_preferences_title").replace(u"%s"_s, u"label203"_s));
    EXPECT_EQ(dialog->windowTitle(), u"打印机设置：label203"_s);
    auto *form = dialog->findChild<QFormLayout *>();
    ASSERT_NE(form, nullptr);
    const std::pair<QWidget *, const char *> rows[] = {
        {dialog->mediaBox(), "print_paper"},
        {dialog->widthBox(), "generic_width"},
        {dialog->lengthBox(), "generic_height"},
        {dialog->resolutionBox(), "print_resolution"},
    };
    for (const auto &[field, key] : rows) {
        auto *label = qobject_cast<QLabel *>(form->labelForField(field));
        ASSERT_NE(label, nullptr) << key;
        EXPECT_EQ(label->text(), zh(key)) << key;
    }
    EXPECT_EQ(dialog->mediaBox()->itemText(dialog->mediaBox()->count() - 1), zh("print_custom_size"));
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), zh("generic_sure"));
    QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel);
    EXPECT_EQ(cancel->text(), zh("generic_cancel"));
    EXPECT_NE(zh("print_paper"), text("print_paper")) << "a language other than the fixture's";
    tap(cancel);
    EXPECT_TRUE(waitFor([&] { return !dialog || !dialog->isVisible(); }));
    LocaleUtil::updateLocal(QLocale(u"en_US"_s));
}

TEST_F(PreviewTemplateTest, WithoutPrintersThePreviewAsksForAChoiceAndThePickerSaysThereAreNone)
{
    PrinterUtil::setPackage(std::make_shared<pixspool::PixspoolCups>("/nonexistent/cups.sock"));
    PreviewTemplatePage *page = open();
    ASSERT_NE(page, nullptr);
    // A printing system that cannot be reached gives no list, which the preview says.
    ASSERT_TRUE(waitFor([&] { return toastText() == text("print_system_no_answer_none"); }));
    EXPECT_EQ(page->leftBar()->printerCell()->printerText()->text(), text("hint_choose"));
    tap(page->leftBar()->printerCell()->printerBox());
    EXPECT_EQ(toastText(), text("empty_device"));
    print(page);
    EXPECT_EQ(toastText(), text("failure_command_send")) << "no printer: the print fails at once";
    EXPECT_TRUE(showing());
}

TEST_F(PreviewTemplateTest, ZoomStopsAtItsLimitsAndFitReturnsToOne)
{
    ManualClock clock;
    auto *page = new PreviewTemplatePage(record, window.get(), clock.function());
    page->show();
    PreviewPageBar *bar = page->rightBar()->pageBar();
    PreviewImageBar *image = page->rightBar()->imageBar();
    const QSizeF fitted = image->imageRect().size();
    const auto press = [&](BWClick *icon, int times) {
        for (int i = 0; i < times; ++i) {
            clock.now += 1000;
            tap(icon);
        }
    };
    press(bar->zoomInIcon(), 10);
    EXPECT_NEAR(image->zoom(), 2.0, 1e-9);
    press(bar->zoomInIcon(), 5);
    EXPECT_NEAR(image->zoom(), 2.0, 1e-9) << "nothing past 2.0";
    EXPECT_NEAR(image->imageRect().width(), fitted.width() * 2, 1e-6);
    press(bar->fitIcon(), 1);
    EXPECT_EQ(image->zoom(), 1.0);
    press(bar->zoomOutIcon(), 9);
    EXPECT_NEAR(image->zoom(), 0.1, 1e-9);
    press(bar->zoomOutIcon(), 5);
    EXPECT_NEAR(image->zoom(), 0.1, 1e-9) << "nothing below 0.1";
    // Two taps within a second are one.
    press(bar->fitIcon(), 1);
    tap(bar->zoomInIcon());
    tap(bar->zoomInIcon());
    EXPECT_NEAR(image->zoom(), 1.1, 1e-9);
}

TEST_F(PreviewTemplateTest, NineHundredNinetyNineCopiesGoAsOneJob)
{
    PrinterUtil::setCurrentPrinter(queue);
    PreviewTemplatePage *page = open();
    ASSERT_NE(page, nullptr);
    QLineEdit *copies = page->leftBar()->numCell()->field()->lineEdit();
    copies->setFocus();
    copies->selectAll();
    QTest::keyClicks(copies, u"9999"_s);
    EXPECT_EQ(copies->text(), u"999"_s);
    const QStringList before = capturedDocuments(queue);
    print(page);
    const std::optional<CapturedJob> job = waitForCapturedJob(queue, before);
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->copies, u"999"_s);
    QTest::qWait(200);
    EXPECT_EQ(capturedDocuments(queue).size(), before.size() + 1);
}

TEST_F(PreviewTemplateTest, OnlyTheCloseButtonClosesTheDialogWithoutPrinting)
{
    PrinterUtil::setCurrentPrinter(queue);
    PreviewTemplatePage *page = open();
    ASSERT_NE(page, nullptr);
    // A click on the mask, outside the dialog.
    QWidget *host = BWOverlayService::instance()->topView()->parentWidget();
    QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(showing());
    const QStringList before = capturedDocuments(queue);
    QTest::mouseClick(page->titleBar()->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(showing());
    EXPECT_TRUE(waitFor([&] { return closed.isFinished(); }));
    QTest::qWait(200);
    EXPECT_EQ(capturedDocuments(queue), before);
    EXPECT_TRUE(recordFiles().isEmpty());
    EXPECT_EQ(toastText(), QString());
}

TEST_F(PreviewTemplateTest, AJobThatEndsAfterThePreviewClosedChangesNothing)
{
    auto gate = std::make_shared<GatedPixspool>(jobs);
    gate->hold(1);
    PrinterUtil::setPackage(gate);
    PrinterUtil::setCurrentPrinter(queue);
    PreviewTemplatePage *page = open();
    ASSERT_NE(page, nullptr);
    const QPointer<PreviewTemplatePage> watched(page);
    const QStringList before = capturedDocuments(queue);
    tap(page->leftBar()->printButton());
    ASSERT_TRUE(waitFor([&] { return gate->started() == 1; })) << "the job waits on its worker";

    QTest::mouseClick(page->titleBar()->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return watched.isNull(); })) << "the preview is gone";
    gate->release();
    ASSERT_TRUE(waitForCapturedJob(queue, before).has_value()) << "the job itself goes on to the printer";
    // The worker has ended and handed its answer to this thread's event loop, which handles it now.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();

    EXPECT_EQ(toastText(), QString()) << "no word of a print from a preview that is gone";
    EXPECT_TRUE(recordFiles().isEmpty());
    EXPECT_EQ(sqliteCommand(u"SELECT count(*) FROM record"_s), u"0"_s);
    EXPECT_EQ(recordEvents, 0);
}
