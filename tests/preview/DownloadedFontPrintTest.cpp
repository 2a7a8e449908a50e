// A label whose texts are set in a downloaded font, opened in an editor tab and printed with the
// tab's print command, from the single preview and, with a serial number, from the serial preview:
// the page each job carries is the editor's picture of the label, in that font.
#include "PreviewFixture.h"

#include "CacheHelper.h"
#include "InkApart.h"
#include "NewTemplatePage.h"
#include "PreviewTemplateLeftBar.h"
#include "PreviewTemplatePage.h"
#include "PreviewTemplateSerialContentPage.h"
#include "PreviewTemplateSerialContentPageUtil.h"
#include "PreviewTemplateSerialPage.h"
#include "PrinterUtil.h"
#include "Tap.h"
#include "WaitFor.h"
#include "components/LabelButton.h"
#include "design/BWButton.h"
#include "design/dialog/BWDialogFrame.h"
#include "design/dialog/BWOverlayService.h"
#include "node/LvSerialNode.h"
#include "state/CorvanaPreviewController.h"
#include "views/nodes/CvTextNode.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// A page is made at print size on the interface thread: slow under the sanitizers on a busy machine.
constexpr std::chrono::minutes fontPageDeadline(5);

template<class Page>
Page *dialogPage()
{
    auto *frame = qobject_cast<BWDialogFrame *>(BWOverlayService::instance()->topView());
    return frame ? qobject_cast<Page *>(frame->content()) : nullptr;
}

class DownloadedFontPrintTest : public PreviewTest
{
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        // What a download leaves in the application's fonts folder: a system font, kept under a
        // family name this computer does not know, so no other font can stand in for it.
        const QString fonts = CacheHelper::fontsPath();
        ASSERT_TRUE(QDir().mkpath(fonts));
        ASSERT_TRUE(QFile::copy(u"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"_s, fonts + u"/probe-mono.ttf"_s));
        PrinterUtil::setCurrentPrinter(queue);
    }

    static LvFontFamilyPtr downloadedFont()
    {
        return std::make_shared<LvFontFamily>(LvFontFamily::Fields{
            .fontFamily = u"Probe Mono"_s,
            .fileName = u"probe-mono.ttf"_s,
            .downloadURL = u"https://fonts.example/probe-mono.ttf"_s,
        });
    }

    // A 50 x 30 mm label with a text, and when asked a serial number, in the downloaded font.
    static TemplateBean label(bool serial)
    {
        CorvanaController writer(CorvanaSettings{.fontDirPath = CacheHelper::fontsPath(), .size = QSizeF(50, 30)});
        QList<CanvasNodePtr> nodes{std::make_shared<CvTextNode>(LvTextNode::Options{
            .node = {.canvas = {.offset = QPointF(6, 14)}}, .text = u"Wig 1234"_s, .lvFontFamily = downloadedFont()})};
        if (serial) {
            LvSerialNode::Options number;
            number.text = {.node = {.canvas = {.offset = QPointF(6, 50)}}, .lvFontFamily = downloadedFont()};
            number.serial = u"1001"_s;
            nodes << std::make_shared<LvSerialNode>(number);
        }
        writer.addAll(nodes, false);
        TemplateBean record;
        record.title = u"Fonts"_s;
        record.width = 50;
        record.height = 30;
        record.column_count = 1;
        record.editJsonString = writer.exportJson();
        return record;
    }

    // Opens the label in an editor tab, as the user does, once its document is read.
    NewTemplatePage *open(const TemplateBean &record)
    {
        tab = new NewTemplatePage(record, window.get());
        tab->setGeometry(window->rect());
        tab->lower(); // under the pop-up layer
        tab->show();
        return waitFor([this] { return tab->logic().isLoaded(); }) ? tab.data() : nullptr;
    }

    // The label on white as the editor renders it for printing.
    QImage editorPicture() const { return QImage::fromData(tab->logic().getTemplateImage().bg_white, "PNG"); }

    void pressPrintInTheEditor()
    {
        auto *button = tab->findChild<LabelButton *>(u"tbar_print"_s);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button->surface(), Qt::LeftButton);
    }

    // The page the job of the preview's Print carried, as the printer sees it.
    QImage printedPage(const QStringList &before)
    {
        const std::optional<CapturedJob> job = waitForCapturedJob(queue, before);
        return job ? rasterised(job->document, 1) : QImage();
    }

    // The same label drawn without its font: what a renderer that cannot find the font shows.
    static QImage withoutTheFont(const TemplateBean &record)
    {
        CorvanaPreviewController preview(*record.editJsonString, QString());
        preview.setBox(preview.storage().schema.size);
        return QImage::fromData(
            preview.screenshotToImage(InfiniteCanvasController::LabelImage::Print).images.value(u"bg_white"_s), "PNG");
    }

    QPointer<NewTemplatePage> tab;
};

TEST_F(DownloadedFontPrintTest, TheSinglePreviewPrintsTheLabelInItsDownloadedFont)
{
    const TemplateBean record = label(false);
    ASSERT_NE(open(record), nullptr);
    const QImage shown = editorPicture();
    ASSERT_FALSE(shown.isNull());

    pressPrintInTheEditor();
    ASSERT_TRUE(waitFor([] { return dialogPage<PreviewTemplatePage>() != nullptr; }));
    const QStringList before = capturedDocuments(queue);
    tap(dialogPage<PreviewTemplatePage>()->leftBar()->printButton());
    const QImage printed = printedPage(before);
    ASSERT_FALSE(printed.isNull());

    EXPECT_LT(inkApart(printed, shown, printed.size()), 0.15) << "printed as the editor shows it";
    EXPECT_GT(inkApart(withoutTheFont(record), shown, printed.size()), 0.4) << "another face is told apart";
}

TEST_F(DownloadedFontPrintTest, TheSerialPreviewPrintsTheLabelInItsDownloadedFont)
{
    const TemplateBean record = label(true);
    ASSERT_NE(open(record), nullptr);
    ASSERT_TRUE(tab->logic().controller().isIncludeSerialNumber());
    const QImage shown = editorPicture();
    ASSERT_FALSE(shown.isNull());

    pressPrintInTheEditor();
    ASSERT_TRUE(waitFor([] { return dialogPage<PreviewTemplateSerialPage>() != nullptr; }));
    const QPointer<PreviewTemplateSerialPage> serial = dialogPage<PreviewTemplateSerialPage>();
    ASSERT_TRUE(waitFor([&] { return serial && serial->util()->ready(); }, fontPageDeadline)) << "page 1 is made";
    const QStringList before = capturedDocuments(queue);
    serial->content()->leftBar()->printButton()->click();
    const QImage printed = printedPage(before);
    ASSERT_FALSE(printed.isNull());

    EXPECT_LT(inkApart(printed, shown, printed.size()), 0.15) << "page 1 printed as the editor shows the label";
    EXPECT_GT(inkApart(withoutTheFont(record), shown, printed.size()), 0.4) << "another face is told apart";
}

} // namespace
