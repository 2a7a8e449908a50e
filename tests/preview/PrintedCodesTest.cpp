// Codes printed through the single print preview on label printers of 203 and 300 dpi: the page the
// job carries, rasterised at the printer's resolution in black and white as the printer makes it,
// reads back (zxing-cpp) with modules of one and of two dots, and from labels stored at any scale;
// codes print at the width of their boxes with the digits of EAN and UPC between their guard bars,
// also at the label's edge, and a code that does not print as its box shows (too dense for its box,
// longer than the label) is named by its kind and data before it prints, in the serial preview once
// before the run's first label, under a question that stays in view; a code whose box lies within
// its label is not.
#include "PreviewFixture.h"

#include "BarcodeReadBack.h"
#include "CapturedJobs.h"
#include "CodeOnDots.h"
#include "PreviewTemplateLeftBar.h"
#include "PreviewTemplatePage.h"
#include "PreviewTemplateSerialContentPage.h"
#include "PreviewTemplateSerialContentPageUtil.h"
#include "PreviewTemplateSerialPage.h"
#include "PrintPage.h"
#include "PrintedCode.h"
#include "PrinterUtil.h"
#include "PrintingDialog.h"
#include "RenderedLabel.h"
#include "Tap.h"
#include "TwoCodesDocument.h"
#include "WaitFor.h"
#include "design/BWButton.h"
#include "design/BWTextEditingController.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogActionBar.h"
#include "design/dialog/BWDialogFrame.h"
#include "design/dialog/BWOverlayService.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTest>

#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

struct CodeCase
{
    const char *symbology;
    const char *data;
    int dots;
};

class PrintedCodesTest : public PreviewTest
{
protected:
    // Prints the record from the single preview to `printer`; the page the job delivered, rasterised
    // at `dotsPerInch` in black and white, or a null image.
    QImage printedThroughThePreview(const TemplateBean &record, const QString &printer, int dotsPerInch)
    {
        PrinterUtil::setCurrentPrinter(printer);
        showPreviewTemplateDialog(record);
        auto *frame = qobject_cast<BWDialogFrame *>(BWOverlayService::instance()->topView());
        auto *page = frame ? qobject_cast<PreviewTemplatePage *>(frame->content()) : nullptr;
        if (page == nullptr)
            return {};
        const QStringList before = capturedDocuments(printer);
        tap(page->leftBar()->printButton());
        const std::optional<CapturedJob> job = waitForCapturedJob(printer, before);
        // The dialog closes once the job's answer came.
        waitFor([] { return !BWOverlayService::instance()->isShowing(PreviewTemplatePage::tag()); });
        if (!job)
            return {};
        delivered = job->document;
        return rasterised(job->document, 1, dotsPerInch, true);
    }

    // The single preview of `record` on `printer`, its Print pressed; null when it did not show.
    PreviewTemplatePage *pressPrint(const TemplateBean &record, const QString &printer)
    {
        PrinterUtil::setCurrentPrinter(printer);
        showPreviewTemplateDialog(record);
        auto *frame = qobject_cast<BWDialogFrame *>(BWOverlayService::instance()->topView());
        auto *page = frame ? qobject_cast<PreviewTemplatePage *>(frame->content()) : nullptr;
        if (page != nullptr)
            tap(page->leftBar()->printButton());
        return page;
    }

    // The question on top of the preview, or null.
    static BWAlertDialog *question()
    {
        auto *frame = qobject_cast<BWDialogFrame *>(BWOverlayService::instance()->topView());
        return frame ? qobject_cast<BWAlertDialog *>(frame->content()) : nullptr;
    }

    // A code of about 300 modules in 20 mm, 160 dots at 203 dpi, on a label of its own; what the
    // question before printing it says.
    static constexpr const char *tooDenseData = "VEL-2026-0042-ABCDEFGH-IJKLMNOP";
    static TemplateBean tooDenseLabel()
    {
        return renderedLabel(
            {std::make_shared<BarcodeNode>(codeIn("CODE128", tooDenseData, QRectF(45, 15, 60, 45)))}, QSizeF(50, 30),
            QSizeF(120, 80));
    }
    static QString tooDenseNamed()
    {
        return text("print_code_too_dense") + u"\n• CODE128 \"%1\""_s.arg(QString::fromLatin1(tooDenseData));
    }
    // The message of the question on top, or empty.
    static QString asked(BWAlertDialog *question)
    {
        const auto *body = question ? qobject_cast<BWAlertMessageWidget *>(question->content()) : nullptr;
        return body ? body->messageLabel()->text() : QString();
    }
    // Whether the question's asking sentence is in view in the dialog, under the first line of its
    // message, and the dialog within its height.
    static void expectTheQuestionInView(BWAlertDialog *question)
    {
        const auto *body = qobject_cast<BWAlertMessageWidget *>(question->content());
        ASSERT_NE(body, nullptr);
        ASSERT_NE(body->questionLabel(), nullptr);
        EXPECT_EQ(body->questionLabel()->text(), text("print_anyway"));
        EXPECT_TRUE(body->questionLabel()->isVisible());
        EXPECT_LE(question->height(), BWAlertDialog::maxHeight);
        const QRect asking(body->questionLabel()->mapTo(question, QPoint(0, 0)), body->questionLabel()->size());
        EXPECT_TRUE(question->rect().contains(asking)) << "the asking sentence inside the dialog";
        EXPECT_GE(body->questionLabel()->height(), body->questionLabel()->heightForWidth(body->questionLabel()->width()))
            << "the asking sentence whole";
        const QRect message(body->messageArea()->mapTo(question, QPoint(0, 0)), body->messageArea()->size());
        EXPECT_LE(message.bottom(), asking.top()) << "the message above it, not over it";
        // The message starts at its first line, which shows whole.
        EXPECT_EQ(body->messageLabel()->mapTo(body->messageArea()->viewport(), QPoint(0, 0)).y(), 0);
        EXPECT_GE(body->messageArea()->viewport()->height(), body->messageLabel()->fontMetrics().lineSpacing());
    }
    // The PDF of the last job printedThroughThePreview waited for.
    QString delivered;
};

struct BoxCase
{
    const char *symbology;
    const char *data;
    // Canvas units (three a millimetre) on a label of 50 x 30 mm.
    QRectF box;
    double fontHeight;
};

TEST_F(PrintedCodesTest, CodesPrintAtTheWidthOfTheirBoxesWithTheDigitsOfEanAndUpcBetweenTheirGuards)
{
    const BoxCase cases[] = {
        {"CODE128", "ABC-123456", QRectF(15, 15, 90, 30), 12},
        // As the price tag of the library has it.
        {"EAN13", "4006381333931", QRectF(12, 15, 126, 30), 8},
        {"EAN8", "96385074", QRectF(15, 15, 90, 30), 8},
        {"UPC-E", "01234565", QRectF(15, 15, 90, 30), 8},
        {"QR-CODE", "https://vellora.example/ABC-123456", QRectF(15, 15, 36, 36), 12},
        // At the label's edge the code keeps its dots and moves onto the label: flush left, flush
        // right (as Right align puts it), 0.2 mm from the edge, and a 12 mm QR code in a corner.
        {"CODE128", "ABC-123456", QRectF(0, 15, 90, 30), 12},
        {"CODE128", "ABC-123456", QRectF(60, 15, 90, 30), 12},
        {"CODE128", "ABC-123456", QRectF(0.6, 15, 90, 30), 12},
        {"QR-CODE", "https://vellora.example/A1", QRectF(114, 54, 36, 36), 12},
    };
    for (const int dotsPerInch : {203, 300}) {
        const QString printer = labelQueue(dotsPerInch);
        ASSERT_FALSE(printer.isEmpty());
        for (const BoxCase &row : cases) {
            SCOPED_TRACE(std::string(row.symbology) + " at " + std::to_string(row.box.left()) + " at "
                         + std::to_string(dotsPerInch) + " dpi");
            BarcodeNode::Options code = codeIn(row.symbology, row.data, row.box);
            code.fontHeight = row.fontHeight;
            const TemplateBean record =
                renderedLabel({std::make_shared<BarcodeNode>(code)}, QSizeF(50, 30), QSizeF(120, 80));
            const QImage page = printedThroughThePreview(record, printer, dotsPerInch);
            ASSERT_FALSE(page.isNull());

            // The modules' area of the box in dots (the page's whole dots span the label's 150
            // units): each module takes the whole dots nearest its share, one less where that
            // would take the code past 105 % of the area.
            const ModuleGrid grid = gridOf(code);
            const double area = grid.area.width() * page.width() / 150;
            const long nearest = std::max(1L, std::lround(area / grid.columns));
            const long dots = nearest > 1 && nearest * grid.columns > 1.05 * area ? nearest - 1 : nearest;
            const std::vector<int> runs = runsAcross(page);
            const int width = code.code == NodeCode::Qrcode ? darkInk(page).width()
                                                              : std::accumulate(runs.begin(), runs.end(), 0);
            EXPECT_EQ(width, dots * grid.columns) << "an area of " << area << " dots, " << grid.columns << " modules";
            EXPECT_LE(width, 1.05 * area);
            // On the label at its box: where the code is wider than its box, it moves no further
            // than the label's edge asks.
            const QRectF box(row.box.topLeft() * page.width() / 150, row.box.size() * page.width() / 150);
            const double past = std::max(0.0, width - area) + 1;
            const QRect ink = darkInk(page);
            EXPECT_GE(ink.left(), std::floor(box.left() - past));
            EXPECT_LE(ink.right() + 1, std::ceil(box.right() + past));
            EXPECT_EQ(decodePrintedDots(page), QString::fromLatin1(row.data));
            if (code.code == NodeCode::Barcode && QByteArray(row.symbology) != "CODE128") {
                EXPECT_EQ(guardsTouchingDigits(page), QString());
            }
        }
    }
}

TEST_F(PrintedCodesTest, ACodeTooDenseForItsBoxIsNamedBeforePrintingAndPrintsWhenTheUserStillWantsIt)
{
    const char *data = tooDenseData;
    const TemplateBean record = tooDenseLabel();
    const QString printer = labelQueue(203);
    ASSERT_FALSE(printer.isEmpty());
    const QString named = tooDenseNamed();

    // Cancelled: no job, and the preview stays for another try.
    const QStringList before = capturedDocuments(printer);
    PreviewTemplatePage *page = pressPrint(record, printer);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([] { return question() != nullptr; }));
    EXPECT_EQ(asked(question()), named);
    ASSERT_NO_FATAL_FAILURE(expectTheQuestionInView(question()));
    tap(question()->actionBar()->negativeButton());
    ASSERT_TRUE(waitFor([] { return question() == nullptr; }));
    EXPECT_TRUE(BWOverlayService::instance()->isShowing(PreviewTemplatePage::tag()));
    EXPECT_EQ(capturedDocuments(printer), before);
    ASSERT_TRUE(waitFor([&] { return !page->leftBar()->printButton()->options().disabled; }));

    // Printed anyway: the code, past its box, reads back whole on the label.
    tap(page->leftBar()->printButton());
    ASSERT_TRUE(waitFor([] { return question() != nullptr; }));
    tap(question()->actionBar()->positiveButton());
    const std::optional<CapturedJob> job = waitForCapturedJob(printer, before);
    ASSERT_TRUE(job.has_value());
    waitFor([] { return !BWOverlayService::instance()->isShowing(PreviewTemplatePage::tag()); });
    EXPECT_EQ(decodePrintedDots(rasterised(job->document, 1, 203, true)), QString::fromLatin1(data));
}

// A serial code of `symbology`: `prefix` and a number from `start` in `box` on a label of `labelMm`.
struct SerialCodeCase
{
    const char *name;
    const char *symbology;
    const char *prefix;
    const char *start;
    QRectF box;
    QSizeF labelMm;
    int count;
    // The question's message; none: nothing is asked, and the code prints at the whole dots its
    // box gives a module, one less where they would take it past the label's edge.
    QString named;
    // The labels read back when the user prints anyway; none: the question is only cancelled.
    QStringList printed;
};

TEST_F(PrintedCodesTest, ASerialRunNamesEachCodeThatDoesNotPrintAsItsBoxShowsOnceBeforeItsFirstLabel)
{
    const QString printer = labelQueue(203);
    ASSERT_FALSE(printer.isEmpty());
    PrinterUtil::setCurrentPrinter(printer);
    const auto onLabels = [](const char *first, const char *last, int labels) {
        return text("print_code_on_labels")
            .arg(QString::fromLatin1(first), QString::fromLatin1(last), QString::number(labels));
    };
    const SerialCodeCase cases[] = {
        // A Code 39 numbered from SN98 in a 10 mm box: SN98 and SN99 fit it at one dot a module, the
        // third label's SN100 and the fourth's SN101 no longer do.
        {"four labels of a code too dense from the third", "CODE39", "SN", "98", QRectF(60, 15, 30, 30), QSizeF(50, 30), 4,
         text("print_code_too_dense") + u"\n• CODE39 "_s + onLabels("\"SN100\"", "\"SN101\"", 2),
         {u"SN100"_s, u"SN101"_s, u"SN98"_s, u"SN99"_s}},
        // Each label's data is its own: still one code, named once, and the question in view.
        {"200 labels of a code too dense from the third", "CODE39", "SN", "98", QRectF(60, 15, 30, 30), QSizeF(50, 30),
         200, text("print_code_too_dense") + u"\n• CODE39 "_s + onLabels("\"SN100\"", "\"SN297\"", 198), {}},
        // A 30 mm box on a 25 mm label: at the two dots a module its box gives (30.8 mm) the code is
        // longer than the label, and it would print at one dot a module, half its box.
        {"a code longer than the label", "CODE128", "ABC-", "123456", QRectF(0, 6, 90, 30), QSizeF(25, 15), 2,
         text("print_code_longer_than_label") + u"\n• CODE128 "_s + onLabels("\"ABC-123456\"", "\"ABC-123457\"", 2),
         {u"ABC-123456"_s, u"ABC-123457"_s}},
        // A QR code of 21 modules in a 20 mm box on a 15.5 mm label: seven dots a module in its box,
        // five on the label.
        {"a QR code in a box past the label", "QR-CODE", "VELLORA-", "0001", QRectF(0, 0, 60, 60), QSizeF(15.5, 15.5),
         2,
         text("print_code_longer_than_label") + u"\n• QR-CODE "_s + onLabels("\"VELLORA-0001\"", "\"VELLORA-0002\"", 2),
         {}},
        // Boxes that are their labels, where a module's share of the box rounds up to dots that
        // would take the code past the label's edge: the code takes the dot less that keeps it
        // within its box, and nothing is asked.
        {"a QR code whose box is its 15.5 mm label", "QR-CODE", "VELLORA-", "0001", QRectF(0, 0, 46.5, 46.5),
         QSizeF(15.5, 15.5), 2, {}, {u"VELLORA-0001"_s, u"VELLORA-0002"_s}},
        {"a QR code whose box is its 22.5 mm label", "QR-CODE", "VELLORA-", "0001", QRectF(0, 0, 67.5, 67.5),
         QSizeF(22.5, 22.5), 2, {}, {u"VELLORA-0001"_s, u"VELLORA-0002"_s}},
        {"a code across its 45 mm label", "CODE128", "ABC-", "123456", QRectF(0, 6, 135, 30), QSizeF(45, 15), 2, {},
         {u"ABC-123456"_s, u"ABC-123457"_s}},
    };
    for (const SerialCodeCase &row : cases) {
        SCOPED_TRACE(row.name);
        BarcodeNode::Options numbered = codeIn(row.symbology, row.start, row.box);
        numbered.contentType = NodeContentType::Number;
        numbered.serial = QString::fromLatin1(row.start);
        numbered.prefix = QString::fromLatin1(row.prefix);
        showPreviewTemplateSerialDialog(
            renderedLabel({std::make_shared<BarcodeNode>(numbered)}, row.labelMm, QSizeF(120, 80)));
        auto *frame = qobject_cast<BWDialogFrame *>(BWOverlayService::instance()->topView());
        const QPointer<PreviewTemplateSerialPage> page =
            frame ? qobject_cast<PreviewTemplateSerialPage *>(frame->content()) : nullptr;
        ASSERT_NE(page, nullptr);
        PreviewTemplateSerialContentPageUtil *util = page->util();
        util->countController()->setText(QString::number(row.count));
        util->onNumChange();
        ASSERT_TRUE(waitFor([&] { return util->renderedIndex() >= row.count - 1; }, std::chrono::seconds(120)));

        // The question over the run's progress dialog, or null.
        const auto shown = [] {
            BWAlertDialog *top = question();
            return qobject_cast<PrintingDialog *>(top) == nullptr ? top : nullptr;
        };

        const QStringList before = capturedDocuments(printer);
        tap(page->content()->leftBar()->printButton());
        if (row.named.isEmpty()) {
            // Nothing to ask: the run prints at once.
            ASSERT_TRUE(waitFor([&] { return page.isNull() || shown() != nullptr; }, std::chrono::seconds(60)));
            ASSERT_TRUE(page.isNull()) << "asked: " << asked(shown()).toStdString();
        } else {
            // Asked before any label went, each code named once, the asking sentence in view;
            // cancelled: the run ends without a label, and Print is offered again.
            ASSERT_TRUE(waitFor([&] { return shown() != nullptr; }, std::chrono::seconds(60)));
            EXPECT_EQ(asked(shown()), row.named);
            ASSERT_NO_FATAL_FAILURE(expectTheQuestionInView(shown()));
            EXPECT_EQ(capturedDocuments(printer), before) << "nothing sent before the answer";
            tap(shown()->actionBar()->negativeButton());
            ASSERT_TRUE(waitFor([&] { return util->ready(); }));
            EXPECT_EQ(capturedDocuments(printer), before);
            if (row.printed.isEmpty()) {
                dismissPreviewTemplateSerialDialog();
                ASSERT_TRUE(waitFor([&] { return page.isNull(); }));
                continue;
            }

            // Printed anyway: asked once for the run, every label goes, each reads back, and the
            // preview closes.
            tap(page->content()->leftBar()->printButton());
            ASSERT_TRUE(waitFor([&] { return shown() != nullptr; }));
            tap(shown()->actionBar()->positiveButton());
            ASSERT_TRUE(waitFor([&] { return page.isNull(); }));
        }
        ASSERT_TRUE(waitFor([&] { return capturedDocuments(printer).size() == before.size() + row.printed.size(); }));

        // Unasked, the modules print at the whole dots nearest their share of the box's area, one
        // less where that would take the code past 105 % of the area or past the label's edge.
        const ModuleGrid grid = gridOf(codeIn(row.symbology, (std::string(row.prefix) + row.start).c_str(), row.box));
        const int labelDots = PrintPage::dotsOf(row.labelMm, PrintRaster{203, 203, true}).width();
        const double area = grid.area.width() * labelDots / (3 * row.labelMm.width());
        const long nearest = std::max(1L, std::lround(area / grid.columns));
        const long past = nearest * grid.columns;
        const long dots = nearest > 1 && (past > 1.05 * area || past > labelDots) ? nearest - 1 : nearest;
        QStringList read;
        for (const QString &document : capturedDocuments(printer)) {
            if (before.contains(document))
                continue;
            const QString pdf = QStringLiteral(PRINTING_CAPTURED "/%1/%2").arg(printer, document);
            const QImage printed = rasterised(pdf, 1, 203, true);
            read.append(decodePrintedDots(printed).value_or(QString()));
            if (row.named.isEmpty()) {
                const std::vector<int> runs = runsAcross(printed);
                const int width = numbered.code == NodeCode::Qrcode ? darkInk(printed).width()
                                                                    : std::accumulate(runs.begin(), runs.end(), 0);
                EXPECT_EQ(width, dots * grid.columns) << "an area of " << area << " dots, " << grid.columns << " modules";
            }
        }
        read.sort();
        EXPECT_EQ(read, row.printed);
    }
}

TEST_F(PrintedCodesTest, CodesOfOneAndTwoDotModulesReadBackFromTheLabelPrintersBlackAndWhitePage)
{
    const CodeCase cases[] = {
        {"CODE128", "VEL-2026-0042", 1},
        {"CODE128", "VEL-2026-0042", 2},
        {"EAN13", "4006381333931", 1},
        {"EAN13", "4006381333931", 2},
        {"QR-CODE", "https://vellora.example/VEL-2026-0042", 1},
        {"QR-CODE", "https://vellora.example/VEL-2026-0042", 2},
        {"DATA_MATRIX", "VEL-2026-0042", 1},
        {"DATA_MATRIX", "VEL-2026-0042", 2},
    };
    for (const int dotsPerInch : {203, 300}) {
        const QString printer = labelQueue(dotsPerInch);
        ASSERT_FALSE(printer.isEmpty());
        for (const CodeCase &row : cases) {
            SCOPED_TRACE(std::string(row.symbology) + " at " + std::to_string(dotsPerInch) + " dpi, "
                         + std::to_string(row.dots) + " dots a module");
            const CodeOnDots label = codeOnDots(QString::fromLatin1(row.symbology), QString::fromLatin1(row.data),
                                                dotsPerInch, row.dots);
            const TemplateBean record =
                renderedLabel({std::make_shared<BarcodeNode>(label.code)}, label.labelMm, QSizeF(120, 80));
            const QImage page = printedThroughThePreview(record, printer, dotsPerInch);
            ASSERT_FALSE(page.isNull());
            EXPECT_EQ(decodePrintedDots(page), QString::fromLatin1(row.data));
        }
    }
}

TEST_F(PrintedCodesTest, ALabelStoredAtAnyScalePrintsItsOwnMillimetresOnThePrintersDots)
{
    // The same 50 x 30 mm label made at other scales, and without a "scale" (read as 1.0): sizes and
    // positions are in the document's own units, so its millimetres are the same in every row.
    const std::optional<double> scales[] = {1.0, 3.0, 6.0, std::nullopt};
    const QString printer = labelQueue(203);
    ASSERT_FALSE(printer.isEmpty());
    for (const std::optional<double> scale : scales) {
        SCOPED_TRACE(scale ? "stored at scale " + std::to_string(*scale) : std::string("stored without a scale"));
        const QSizeF label(50, 30);
        const TemplateBean record = renderedDocument(twoCodesDocument(label, scale), label, QSizeF(120, 80));
        const QImage page = printedThroughThePreview(record, printer, 203);
        ASSERT_FALSE(page.isNull());
        const PdfFacts facts = pdfFacts(delivered);
        EXPECT_EQ(facts.pageSize, u"141.73 x 85.04"_s) << "50 x 30 mm of paper";
        EXPECT_EQ(facts.imageSize, QSize(400, 240)) << "one pixel a dot of those millimetres at 203 dpi";
        EXPECT_EQ(page.size(), QSize(400, 240));
        // Each code read on its own: the Code 128 fills the first 30 mm, the QR code the rest.
        EXPECT_EQ(decodePrintedDots(page.copy(0, 0, 240, 240)), twoCodesLinear);
        EXPECT_EQ(decodePrintedDots(page.copy(240, 0, 160, 240)), twoCodesMatrix);
    }
}

} // namespace
