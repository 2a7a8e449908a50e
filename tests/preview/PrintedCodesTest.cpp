// Codes printed through the single print preview on label printers of 203 and 300 dpi: the page the
// job carries, rasterised at the printer's resolution in black and white as the printer makes it,
// reads back (zxing-cpp) with modules of one and of two dots, and from labels stored at any scale.
#include "PreviewFixture.h"

#include "BarcodeReadBack.h"
#include "CapturedJobs.h"
#include "CodeOnDots.h"
#include "PreviewTemplateLeftBar.h"
#include "PreviewTemplatePage.h"
#include "PrinterUtil.h"
#include "RenderedLabel.h"
#include "Tap.h"
#include "TwoCodesDocument.h"
#include "WaitFor.h"
#include "design/BWButton.h"
#include "design/dialog/BWDialogFrame.h"
#include "design/dialog/BWOverlayService.h"

#include <QTest>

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

    // The PDF of the last job printedThroughThePreview waited for.
    QString delivered;
};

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
