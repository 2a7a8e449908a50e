// The save-as menu: the template as a file elsewhere, as a new cloud template, and the rendered
// label as PNG, JPG and a one-page PDF, checked by decoding them and by qpdf and pdfinfo, and the
// PDF's codes read back rasterised as a label printer's driver does.
#include "TemplateSaveFixture.h"

#include "CacheDBUtil.h"
#include "BarcodeReadBack.h"
#include "CacheHelper.h"
#include "CapturedJobs.h"
#include "JsonText.h"
#include "PopupOpenings.h"
#include "PrintedCode.h"
#include "SessionToken.h"
#include "TemplateFile.h"
#include "TemplateSaveAs.h"
#include "design/BWButton.h"
#include "design/dialog/BWAlertDialog.h"

#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QTest>

#include <optional>

namespace {

// Gives the tool's standard output followed by its error output as one text, so a failing check
// can print everything the tool said. A crash is reported as -1, which keeps it apart from a
// normal exit with code 0. The wait is capped at 20 seconds.
QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(20000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// The page size pdfinfo reports, in points; nothing when it reports none.
std::optional<QSizeF> pagePoints(const QString &info)
{
    // For a 50 x 30 mm page the two captures are about 141.73 and 85.04, since a point is 1/72
    // inch (50 * 72 / 25.4).
    const QRegularExpressionMatch page =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    if (!page.hasMatch())
        return std::nullopt;
    return QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble());
}

class TemplateExportTest : public TemplateSaveTest
{
protected:
    // The base fixture is set up before the tab is built, and TearDown drops the tab before the
    // base goes, so the tab only lives inside the fixture's lifetime. The slash in the title is
    // deliberate: the export tests expect it to be replaced in the proposed file names.
    void SetUp() override
    {
        TemplateSaveTest::SetUp();
        TemplateBean record = label(QStringLiteral("Shelf/A"));
        tab = std::make_unique<SavingTab>(record);
    }
    void TearDown() override
    {
        tab.reset();
        TemplateSaveTest::TearDown();
    }

    // Decodes the encoded cover that the editor puts under "bg_image". If those bytes don't
    // decode, the result is a null image of size zero.
    QImage cover() const
    {
        return QImage::fromData(
            tab->editor.screenshotToImage(InfiniteCanvasController::LabelImage::Cover).value(QStringLiteral("bg_image")));
    }
    // Exports to a file in the temporary home; its path.
    QString exportTo(TemplateExportKind kind, const QString &name)
    {
        const QString path = home() + QLatin1Char('/') + name;
        // The answer has to be in place before the export starts, because the export asks the
        // picker for its target. The picker also records each request, which the tests read
        // afterwards for the proposed name and extension.
        picker.answers = {path};
        const std::optional<bool> written = finishedFor(
            [this, kind](auto done) { TemplateSaveAs::onSaveAsFile(*tab, kind, done); });
        // An EXPECT rather than an ASSERT, which can't be used in a function that returns a value.
        // After a failed export the path still comes back and the test goes on.
        EXPECT_EQ(written, true);
        return path;
    }

    // cover() and exportTo() work on whichever tab is held here, so a test that needs another
    // label size must replace it before calling either.
    std::unique_ptr<SavingTab> tab;
};

} // namespace

TEST_F(TemplateExportTest, PngIsTheCoverPixelForPixelUnderAProposedSafeName)
{
    const QImage expected = cover();
    ASSERT_FALSE(expected.isNull());
    const QImage written(exportTo(TemplateExportKind::png, QStringLiteral("label.png")));
    // Both sides are brought to one format first, because QImage treats images of different
    // formats as unequal even when their pixels look the same.
    EXPECT_EQ(written.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    ASSERT_EQ(picker.requests.size(), 1);
    // The title "Shelf/A" can't be a file name as it stands, so the slash becomes an underscore.
    EXPECT_EQ(picker.requests.first().fileName, QStringLiteral("Shelf_A.png"));
    EXPECT_EQ(picker.requests.first().allowedExtensions, QStringList{QStringLiteral("png")});
    EXPECT_TRUE(picker.requests.first().dialogTitle.endsWith(QStringLiteral("（*png）")));
    EXPECT_EQ(written.dotsPerMeterX(), 12000) << "twelve pixels a millimetre";
    EXPECT_EQ(written.dotsPerMeterY(), 12000);
}

TEST_F(TemplateExportTest, JpgDecodesAtTheCoverSize)
{
    const QSize size = cover().size();
    QImage written;
    ASSERT_TRUE(written.load(exportTo(TemplateExportKind::jpg, QStringLiteral("label.jpg")), "JPG"));
    // JPEG is lossy, so only the size is compared here, not the pixels as for PNG.
    EXPECT_EQ(written.size(), size);
    // JPEG states whole dots an inch: 305 for 304.8.
    EXPECT_NEAR(written.dotsPerMeterX(), 12000, 10);
    // 305 dots an inch are 305 / 0.0254 = 12007.9 a metre, which the tolerance of 10 lets through.
    EXPECT_NEAR(written.dotsPerMeterY(), 12000, 10);
    EXPECT_EQ(picker.requests.first().fileName, QStringLiteral("Shelf_A.jpg"));
}

TEST_F(TemplateExportTest, PdfIsOneValidPageOfTheLabelsSizeHoldingTheWholeImage)
{
    TemplateBean record = label(QStringLiteral("Shelf/A"));
    record.width = 50.0;
    record.height = 30.0;
    tab = std::make_unique<SavingTab>(record);
    const QSize size = cover().size();
    // Twelve pixels a millimetre: 50 * 12 = 600 and 30 * 12 = 360. The pdfimages check below
    // relies on these numbers.
    ASSERT_EQ(size, QSize(600, 360));
    const QString pdf = exportTo(TemplateExportKind::pdf, QStringLiteral("label.pdf"));
    int exitCode = -1;
    // qpdf exits with 0 only when it finds neither errors nor warnings.
    const QString check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &exitCode);
    EXPECT_EQ(exitCode, 0) << check.toStdString();
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    // The newline after the 1 keeps counts such as 10 or 12 from matching.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    const std::optional<QSizeF> page = pagePoints(info);
    ASSERT_TRUE(page) << info.toStdString();
    // To within half a point (0.18 mm).
    EXPECT_NEAR(page->width() * 25.4 / 72, 50, 0.18) << "millimetres";
    EXPECT_NEAR(page->height() * 25.4 / 72, 30, 0.18);
    // pdfimages lists the page's image with its pixels: the cover's, none lost.
    const QString images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // An image that was scaled down or cut into strips would be listed with other numbers and fail
    // here.
    EXPECT_TRUE(images.contains(QRegularExpression(QStringLiteral("\\bimage\\s+600\\s+360\\b")))) << images.toStdString();
}

// A label printer's driver turns the page into black dots at its own resolution: the codes of the
// exported page still read there, as the label's own pixels do.
TEST_F(TemplateExportTest, CodesOnThePdfPageStillReadRasterisedToALabelPrintersBlackDots)
{
    TemplateBean record = label(QStringLiteral("Shelf/A"));
    record.width = 50.0;
    record.height = 30.0;
    tab = std::make_unique<SavingTab>(record);
    // 12 mm codes (three canvas units a millimetre), 14 mm apart.
    const char *data = "https://vellora.example/A1";
    // The 50 mm label is 150 units wide. The codes span 6 to 42 and 84 to 120 across, each 36
    // units or 12 mm, which leaves 42 units between them.
    tab->editor.addAll({std::make_shared<BarcodeNode>(codeIn("QR-CODE", data, QRectF(6, 6, 36, 36))),
                        std::make_shared<BarcodeNode>(codeIn("DATA_MATRIX", data, QRectF(84, 6, 36, 36)))},
                       false);
    const QString pdf = exportTo(TemplateExportKind::pdf, QStringLiteral("codes.pdf"));
    for (const int dotsPerInch : {203, 300}) {
        SCOPED_TRACE(std::to_string(dotsPerInch) + " dpi");
        const QImage page = rasterised(pdf, 1, dotsPerInch, true);
        ASSERT_FALSE(page.isNull());
        // At 203 dpi the 50 mm page is about 400 dots wide, so a unit is some 2.7 dots; at 300 dpi
        // it is about 3.9.
        const double dotsPerUnit = page.width() / 150.0;
        // Each code on its own, with the label's white around it.
        const auto around = [&](double left) {
            // The 60-unit square from 0 holds the first code and ends before the second at 84; the
            // one from 78 starts after the first has ended at 42. Each keeps 6 units (2 mm) of
            // white to the left of and above its code.
            return page.copy(QRectF(left * dotsPerUnit, 0, 60 * dotsPerUnit, 60 * dotsPerUnit).toRect());
        };
        EXPECT_EQ(decodePrintedDots(around(0)), QString::fromLatin1(data)) << "the QR code";
        EXPECT_EQ(decodePrintedDots(around(78)), QString::fromLatin1(data)) << "the Data Matrix";
    }
}

// Each label lies within 3 points of a paper size (A8 52 x 74, A6 105 x 148, A9 37 x 52 and B7
// 88 x 125 mm), which a page size matched loosely would become.
TEST_F(TemplateExportTest, APdfPageNextToAPaperSizeIsStillTheLabelsSize)
{
    // In each pair at least one side is more than half a point off the paper size, so a snapped
    // page fails the check below: 37.6 mm against A9's 37 is about 1.7 points.
    const QSizeF labels[] = {{53.1, 73.9}, {104.2, 148.6}, {37.6, 51.4}, {88.7, 124.3}};
    for (const QSizeF mm : labels) {
        SCOPED_TRACE(QStringLiteral("%1 x %2 mm").arg(mm.width()).arg(mm.height()).toStdString());
        TemplateBean record = label(QStringLiteral("Shelf/A"));
        record.width = mm.width();
        record.height = mm.height();
        tab = std::make_unique<SavingTab>(record);
        const QString info = run(QStringLiteral("pdfinfo"), {exportTo(TemplateExportKind::pdf, QStringLiteral("near.pdf"))});
        const std::optional<QSizeF> page = pagePoints(info);
        ASSERT_TRUE(page) << info.toStdString();
        // Within half a point.
        EXPECT_NEAR(page->width(), mm.width() * 72 / 25.4, 0.5);
        EXPECT_NEAR(page->height(), mm.height() * 72 / 25.4, 0.5);
    }
}

TEST_F(TemplateExportTest, AnUnreadableImageGivesABlankPageOfTheLabelsSize)
{
    const QString pdf = home() + QStringLiteral("/blank.pdf");
    // Calls the converter directly with bytes that are no image. The page size has to come from
    // the millimetres passed in, as there are no pixels to derive it from.
    ASSERT_TRUE(CacheHelper::writeFile(pdf, TemplateSaveAs::imageToPdf(QByteArray("not an image"), QSizeF(40, 30))));
    const std::optional<QSizeF> page = pagePoints(run(QStringLiteral("pdfinfo"), {pdf}));
    ASSERT_TRUE(page);
    EXPECT_NEAR(page->width(), 40 * 72 / 25.4, 0.5);
    EXPECT_NEAR(page->height(), 30 * 72 / 25.4, 0.5);
}

TEST_F(TemplateExportTest, SaveAsFileWritesTheTabsTemplateAndRegistersItUnderTheFileName)
{
    // The file name differs from the tab's title on purpose: the written template keeps "Shelf/A",
    // while the registered row carries "Shelf B".
    const QString chosen = home() + QStringLiteral("/Shelf B.vqz");
    picker.answers = {chosen};
    EXPECT_EQ(finishedFor([this](auto done) { TemplateSaveAs::onSaveAsLocal(*tab, done); }), true);
    const std::optional<TemplateBean> written = TemplateFile::read(chosen);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->title, QStringLiteral("Shelf/A"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Shelf B|2||Shelf B.vqz")});
    EXPECT_EQ(picker.requests.first().fileName, QStringLiteral("Shelf_A.vqz"));
    EXPECT_TRUE(tab->path.isEmpty()) << "the tab keeps saving where it did";
    EXPECT_EQ(tab->baselines.size(), 1);
}

TEST_F(TemplateExportTest, SaveAsCloudMakesANewTemplateAndLeavesTheTabsRecord)
{
    // Runs before a token is set: the save reports false and no request goes out.
    EXPECT_EQ(finishedFor([this](auto done) { TemplateSaveAs::onSaveAsNet(*tab, done); }), false) << "signed out";
    EXPECT_TRUE(service.requests().isEmpty());

    SessionToken::setToken(QStringLiteral("token-1"));
    // With an id on the tab's record, the checks below can tell that the copy is sent without it
    // and that the tab still has it afterwards.
    tab->tabRecord.id = QStringLiteral("cloud-1");
    EXPECT_EQ(finishedFor([this](auto done) { TemplateSaveAs::saveAsNet(*tab, QStringLiteral("Copy"), done); }), true);
    ASSERT_EQ(modifies().size(), 1);
    const Json body = jsontext::decode(QString::fromUtf8(modifies().first().body)).value_or(Json());
    EXPECT_EQ(body["id"], "");
    EXPECT_EQ(body["title"], "Copy");
    EXPECT_EQ(tab->tabRecord.id, QStringLiteral("cloud-1"));
    EXPECT_EQ(tab->tabRecord.title, QStringLiteral("Shelf/A"));
    EXPECT_TRUE(CacheDBUtil::queryTemplates(0).isEmpty()) << "nothing is written locally";

    // Through the name input, as the menu asks: the loading view opens once the input has gone.
    PopupOpenings popups;
    std::optional<bool> stored;
    // This call comes back while the name input is still open. The test then plays the user, and
    // the callback fills in the result later.
    TemplateSaveAs::onSaveAsNet(*tab, [&stored](bool saved) { stored = saved; });
    BWAlertDialog *name = waitForAlert();
    ASSERT_NE(name, nullptr);
    auto *field = name->findChild<QLineEdit *>();
    ASSERT_NE(field, nullptr);
    // Selecting everything makes the typed name replace whatever the field already holds.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Shelf B"));
    QTest::mouseClick(name->actionBar()->positiveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return stored.has_value(); }));
    EXPECT_EQ(stored, true);
    // The first request came from the direct saveAsNet call above, so the one sent through the
    // dialog is the last.
    ASSERT_EQ(modifies().size(), 2);
    EXPECT_EQ(jsontext::decode(QString::fromUtf8(modifies().last().body)).value_or(Json())["title"], "Shelf B");
    const QList<PopupOpenings::Opening> loading = popups.of(QStringLiteral("BWLoadingWidget"));
    ASSERT_EQ(loading.size(), 1);
    EXPECT_EQ(loading.first().earlierViewsLeft, 0);
    EXPECT_TRUE(loading.first().openTags.isEmpty());
}
