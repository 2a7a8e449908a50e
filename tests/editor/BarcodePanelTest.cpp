// The barcode panel in a real editor view: the controls a 2-D code leaves out, switching the
// content source (a code without a moment takes the current time; one undo step brings the fixed
// content back), the zoom mode written without an undo entry, the font size box that draws only
// sizes within its bounds while they are typed, the text position's entries, two codes shown by
// the front one and both written, a symbology taken whatever the content, no panel for a barcode
// with a QR code, a content box that holds no more than the largest code (in whole characters), and
// a code changed in the panel read back from the captured label image.
#include "BarcodeReadBack.h"
#include "PanelViewFixture.h"

#include "LabelLocalizationsDelegate.h"
#include "components/LabelButton.h"
#include "panels/EditDropdownButton.h"
#include "panels/EditTextFiled.h"
#include "panels/EditTextAlignment.h"
#include "pickers/LabelFontSizeDropdown.h"
#include "label/LabelDropdownButton.h"
#include "views/nodes/CvBarcodeNode.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

namespace {

// Makes a code with the same content and font size for every test. The moment is optional because
// the tests need a code without one as well as one that has its own. A QR code must be given a
// type from the QR list; a barcode keeps the type the options start with.
std::shared_ptr<CvBarcodeNode> panelCode(const char *key, NodeCode kind, QPointF offset, QSizeF size,
                                         std::optional<QDateTime> moment = std::nullopt)
{
    BarcodeNode::Options options;
    options.node = {.canvas = {.key = QString::fromLatin1(key), .size = size, .offset = offset}};
    options.code = kind;
    options.content = QStringLiteral("VEL-0042");
    options.fontHeight = 10;
    options.dateTime = moment;
    if (kind == NodeCode::Qrcode)
        options.barcodeType = LvBarcodeType::defQrcodeTypes().front();
    return std::make_shared<CvBarcodeNode>(options);
}

// Lies well in the past, so it cannot be mistaken for the current time that a code without a
// moment takes.
const QDateTime fixedMoment(QDate(2024, 3, 5), QTime(8, 30));

// Puts three codes into an editor view: two barcodes and a QR code that has its own moment. Tests
// select codes by key, work the controls by object name, and then read the nodes and the undo
// history. Controls are looked up again at each use, since another selection or content source may
// show a different page.
struct BarcodePanelTest : PanelViewFixture
{
    void SetUp() override
    {
        auto front = panelCode("front", NodeCode::Barcode, QPointF(10, 100), QSizeF(150, 60));
        // Differs from the 10 of the other codes, so the font box tells which of two selected
        // barcodes the panel shows. Coming last in the list makes this the one drawn on top.
        front->setFontHeight(12);
        showView({panelCode("bar", NodeCode::Barcode, QPointF(10, 10), QSizeF(150, 60)),
                  panelCode("qr", NodeCode::Qrcode, QPointF(200, 10), QSizeF(60, 60), fixedMoment), front});
    }

    // Rows made at a panel's first build are shown by the event loop.
    void select(const char *key)
    {
        selectOnly({key});
        QTest::qWait(0);
    }
    std::shared_ptr<CvBarcodeNode> code(const char *key) const { return nodeOf<CvBarcodeNode>(key); }
    // Clicks the button's inner surface and lets queued events run, so that checks can follow at
    // once. A failed ASSERT leaves only this helper, not the test that called it.
    void press(const char *name)
    {
        auto *button = fieldOf<LabelButton>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button->surface(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    EditDropdownButton *dropdown(const char *name) const { return fieldOf<EditDropdownButton>(name); }
    // Replaces the font box's text as the user types it, keeping the focus in the box.
    void typeSize(const QString &text)
    {
        QLineEdit *edit = sizeEdit();
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        // Typing an empty text would press no key and leave the selection in place, so emptying
        // the box takes a Backspace.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }
    QLineEdit *sizeEdit() const { return fieldOf<LabelFontSizeDropdown>("CodeFontSize")->numberBox()->lineEdit(); }
    // Looks for the box inside the page of fixed content, and gives null when that page does not
    // exist.
    EditTextFiled *contentField() const
    {
        const QWidget *page = fieldOf<QWidget>("CodeFixedContent");
        return page ? page->findChild<EditTextFiled *>() : nullptr;
    }
    // A control that was never made and one that is hidden both count as not shown.
    bool shows(const char *name) const
    {
        const QWidget *widget = fieldOf<QWidget>(name);
        return widget && widget->isVisible();
    }
};

} // namespace

TEST_F(BarcodePanelTest, AQrCodeLeavesOutZoomTextPositionFontAndAlignment)
{
    struct Case
    {
        const char *key;
        bool oneDimensional;
        const char *title;
        const char *section;
        QString firstSymbology;
    };
    const Case cases[] = {
        {"bar", true, "new_barcode", "barcode_set", QStringLiteral("CODE128")},
        {"qr", false, "new_qrcode", "qrcode_set", QStringLiteral("QR-CODE")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        select(c.key);
        ASSERT_EQ(shownPanel()->objectName(), QStringLiteral("CodeView"));
        EXPECT_TRUE(shows("CodeType"));
        EXPECT_TRUE(shows("CodeFixedContent"));
        EXPECT_TRUE(shows("CodeSymbology"));
        EXPECT_EQ(dropdown("CodeSymbology")->value(), c.firstSymbology);
        // These five belong to one-dimensional codes, so each must be visible for the barcode and
        // absent or hidden for the QR code.
        for (const char *control : {"CodeZoomMode", "CodeTextPosition", "CodeFontFamily", "CodeFontSize", "CodeTextAlign"})
            EXPECT_EQ(shows(control), c.oneDimensional) << control;
        // Takes visible labels only, since a page that is hidden may still hold labels of its own.
        // The expected titles go through the same translation, so the test does not depend on the
        // language.
        QStringList titles;
        for (const QLabel *label : shownPanel()->findChildren<QLabel *>()) {
            if (label->isVisible())
                titles << label->text();
        }
        EXPECT_TRUE(titles.contains(vlTr(QString::fromLatin1(c.title)))) << titles.join(u'|').toStdString();
        EXPECT_TRUE(titles.contains(vlTr(QString::fromLatin1(c.section)))) << titles.join(u'|').toStdString();
    }
}

TEST_F(BarcodePanelTest, ContentToTimeGivesTheTimePageAndOneUndoBringsTheContentBack)
{
    // The barcode has no moment: it takes the current time. The QR code keeps its own.
    struct Case
    {
        const char *key;
        // Empty means that the code has no moment and must take the current time; otherwise the
        // moment that must survive the switch.
        std::optional<QDateTime> keeps;
    };
    const Case cases[] = {{"bar", std::nullopt}, {"qr", fixedMoment}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        select(c.key);
        ASSERT_TRUE(shows("CodeFixedContent"));
        // Starting a second early leaves room for a moment cut down to whole seconds.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        // The segments count from zero: 0 is the fixed content, 1 the sequence and 2 the time.
        press("CodeTypeSegment2");
        ASSERT_EQ(code(c.key)->contentType(), NodeContentType::Time);
        const std::optional<QDateTime> moment = code(c.key)->getDateTime();
        ASSERT_TRUE(moment);
        if (c.keeps)
            EXPECT_EQ(*moment, *c.keeps);
        else
            EXPECT_TRUE(*moment >= before && *moment <= QDateTime::currentDateTime()) << moment->toString().toStdString();
        EXPECT_FALSE(code(c.key)->timeText().isEmpty());
        EXPECT_TRUE(shows("CodeTime"));
        EXPECT_FALSE(shows("CodeFixedContent"));

        // One undo must take back both the source and, for the barcode, the moment set with it;
        // the empty history checked at the end of the round shows that nothing was recorded apart.
        ASSERT_TRUE(editor->undo());
        QCoreApplication::processEvents();
        EXPECT_EQ(code(c.key)->contentType(), NodeContentType::String);
        EXPECT_EQ(code(c.key)->content(), QStringLiteral("VEL-0042"));
        EXPECT_TRUE(shows("CodeFixedContent")) << "the page follows the code back";
        EXPECT_EQ(contentField()->text(), QStringLiteral("VEL-0042"));
        EXPECT_FALSE(editor->canUndo()) << "the switch was one step";
    }
}

TEST_F(BarcodePanelTest, PressingTheCurrentSourceChangesNothingAndTheSequencePageShowsTheSerial)
{
    select("bar");
    // The barcode starts with fixed content, so this presses the segment already selected, which
    // must leave no undo entry.
    press("CodeTypeSegment0");
    EXPECT_FALSE(editor->canUndo());
    press("CodeTypeSegment1");
    EXPECT_EQ(code("bar")->contentType(), NodeContentType::Number);
    EXPECT_TRUE(shows("CodeSerialNumber"));
    // Counting undoes the steps it counts, so the checks on the node and the page come before it.
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(BarcodePanelTest, TheZoomModeIsWrittenWithoutAnUndoEntry)
{
    select("bar");
    ASSERT_TRUE(code("bar")->ratioBox());
    EXPECT_EQ(dropdown("CodeZoomMode")->value(), vlTr(QStringLiteral("zoom_scale")));
    // Entry 1 is the free zoom; the node starts out keeping its ratio.
    choose(dropdown("CodeZoomMode")->dropdown(), 1);
    EXPECT_FALSE(code("bar")->ratioBox());
    EXPECT_EQ(dropdown("CodeZoomMode")->value(), vlTr(QStringLiteral("zoom_free")));
    // Lets anything queued by the choice run first, so that a late undo entry would still be
    // counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(BarcodePanelTest, FiveHundredTypedInTheFontBoxDrawsOnlySizesWithinBoundsAndLeavesThreeHundredInOneEntry)
{
    select("bar");
    typeSize(QStringLiteral("50"));
    QLineEdit *edit = sizeEdit();
    EXPECT_EQ(code("bar")->fontHeight(), 50) << "a size within bounds is drawn while it is typed";
    // Adds a third digit to "50". The box may show 500, but the node keeps the last size within
    // bounds until the box is left.
    QTest::keyClick(edit, Qt::Key_0);
    EXPECT_EQ(edit->text(), QStringLiteral("500")) << "the typed text stays while the box has the focus";
    EXPECT_EQ(code("bar")->fontHeight(), 50) << "500 never reaches the renderer";
    // Leaving the box brings 500 down to the upper bound of 300 and ends the edit. The 50 drawn on
    // the way gets no entry of its own, hence the single undo step below.
    leave();
    EXPECT_EQ(code("bar")->fontHeight(), 300);
    EXPECT_EQ(sizeEdit()->text().toDouble(), 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(BarcodePanelTest, AnEmptiedFontBoxShowsTheSizeAgainAndWritesNothing)
{
    select("bar");
    // Leaving an empty box is no edit: the box takes its text from the node again, and the node
    // keeps 10.
    typeSize({});
    leave();
    EXPECT_EQ(code("bar")->fontHeight(), 10);
    EXPECT_EQ(sizeEdit()->text().toDouble(), 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(BarcodePanelTest, EveryTextPositionAndAlignmentPressIsAnEntryTheSelectedOneIncluded)
{
    select("bar");
    // This button sets the text position to Top, although its name ends in "bottom".
    press("CodeTextPosition_ic_bar_bottom");
    EXPECT_EQ(code("bar")->textPosition(), LvBarcodeTextPosition::Top);
    EXPECT_TRUE(fieldOf<LabelButton>("CodeTextPosition_ic_bar_bottom")->options().selected);
    // Pressing the selected position again changes no value but still records an entry, unlike the
    // content source. Two presses here and one on the alignment make the three steps counted at
    // the end.
    press("CodeTextPosition_ic_bar_bottom");
    EXPECT_EQ(code("bar")->textPosition(), LvBarcodeTextPosition::Top);
    auto *alignment = fieldOf<EditTextAlignment>("CodeTextAlign");
    ASSERT_NE(alignment, nullptr);
    QTest::mouseClick(alignment->buttons().at(2)->surface(), Qt::LeftButton);
    EXPECT_EQ(code("bar")->textAlign(), LvBarcodeTextAlign::Right);
    QCoreApplication::processEvents();
    EXPECT_EQ(undoSteps(), 3);
}

TEST_F(BarcodePanelTest, ACodeChangedInThePanelReadsBackFromTheCapturedLabel)
{
    select("bar");
    EditTextFiled *content = contentField();
    ASSERT_NE(content, nullptr);
    QTest::mouseClick(content->editor(), Qt::LeftButton);
    // Selects the old content so that the typed text replaces it instead of joining it.
    QTest::keyClick(content->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(content->editor(), QStringLiteral("ABC-123"));
    // Leaving the box commits the content as an undo entry of its own, before the symbology adds
    // the second.
    leave();
    // Entry 1 is CODE39, which can hold the capitals, digits and hyphen of "ABC-123", so the same
    // content stays readable.
    choose(dropdown("CodeSymbology")->dropdown(), 1);
    ASSERT_EQ(code("bar")->barcodeType().name, QStringLiteral("CODE39"));
    EXPECT_EQ(code("bar")->content(), QStringLiteral("ABC-123"));
    QCoreApplication::processEvents();
    EXPECT_EQ(undoSteps(), 2) << "the content's commit and the symbology";
    // Undone to the start: redo both and capture.
    while (editor->redo()) {
    }
    const QHash<QString, QByteArray> images = editor->screenshotToImage({InfiniteCanvasController::LabelImage::Print});
    const QImage print = QImage::fromData(images.value(QStringLiteral("bg_white")), "PNG");
    ASSERT_FALSE(print.isNull());
    const double scale = InfiniteCanvasController::imagePixelRatio;
    // Cuts the barcode out of the whole label image: its place and size on the label, (10, 10) and
    // 150 by 60, times the pixels per label unit.
    const QImage barcode = print.copy(QRectF(QPointF(10, 10) * scale, QSizeF(150, 60) * scale).toRect());
    // The cut runs along the node's edge, and a reader needs blank space on both sides of the
    // bars, so a margin is added before decoding.
    EXPECT_EQ(decodeBarcode(withQuietZone(barcode)), QStringLiteral("ABC-123"));
}

// The content box holds no more than the largest code does, so that the label saved with it opens
// again: a longer paste keeps what fits of it in whole characters (an emoji's surrogate pair, a
// letter and its marks), pasted into the emptied box or over a full box's selection alike, and a key
// pressed in a full box types nothing. The label written and read back holds the same.
TEST_F(BarcodePanelTest, TheContentBoxTakesWholeCharactersUpToTheLargestCodeAndTheLabelOpensAgain)
{
    // Digits, because a QR code packs them tighter than other characters. The second digit lets a
    // replaced text be told from the old one.
    const QString sevens(maxCodeCharacters, u'7');
    const QString eights(maxCodeCharacters, u'8');
    const QString oneShort = sevens.left(maxCodeCharacters - 1);
    // Leaves room for two units, while the letter with its two marks takes three: all three are
    // dropped, not just the last mark.
    const QString twoShort = sevens.left(maxCodeCharacters - 2);
    const struct
    {
        const char *name;
        QString full; // pasted into the emptied box and all selected again, before `pasted`
        QString pasted;
        QString typed;
        QString kept;
    } cases[] = {
        {"a longer paste, then a key", {}, sevens + QStringLiteral("7777"), QStringLiteral("8"), sevens},
        {"an emoji across the bound", {}, oneShort + QStringLiteral("\U0001F600"), {}, oneShort},
        {"a letter with marks across the bound", {}, twoShort + QStringLiteral("e\u0301\u0323"), {}, twoShort},
        {"a longer paste over a full box's selection", sevens, eights + QStringLiteral("8888"), {}, eights},
    };
    select("qr");
    EditTextFiled *content = contentField();
    ASSERT_NE(content, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(content->editor(), Qt::LeftButton);
        QTest::keyClick(content->editor(), Qt::Key_A, Qt::ControlModifier);
        // Each round starts from an emptied box, whatever the round before left in it.
        QTest::keyClick(content->editor(), Qt::Key_Backspace);
        if (!c.full.isEmpty()) {
            QGuiApplication::clipboard()->setText(c.full);
            QTest::keyClick(content->editor(), Qt::Key_V, Qt::ControlModifier);
            // The node follows the paste while the box still has the focus. This also makes sure
            // that the box is really full before the paste over its selection.
            ASSERT_EQ(code("qr")->content(), c.full);
            QTest::keyClick(content->editor(), Qt::Key_A, Qt::ControlModifier);
        }
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(content->editor(), Qt::Key_V, Qt::ControlModifier);
        // Types nothing in the rounds whose text is empty; in the first, the box is full and the
        // key must change nothing.
        QTest::keyClicks(content->editor(), c.typed);
        leave();
        EXPECT_EQ(code("qr")->content(), c.kept);

        // A fresh editor that shares nothing with the first, so what it reads can only come from
        // the exported text.
        CorvanaController reopened(CorvanaSettings{.size = QSizeF(60, 40)});
        const std::optional<QString> failure = reopened.importJson({}, {}, editor->exportJson());
        // An empty result means success. The message after the check is evaluated only when it
        // fails, so the missing value is not read.
        ASSERT_EQ(failure, std::nullopt) << failure->toStdString();
        const auto read = std::dynamic_pointer_cast<CvBarcodeNode>(reopened.getNode(QStringLiteral("qr")));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->content(), c.kept);
    }
}

TEST_F(BarcodePanelTest, TwoBarcodesShowTheFrontOneAndTakeEveryChange)
{
    // The keys are given with "front" first, yet the panel goes by the drawing order and shows 12,
    // not the 10 of "bar".
    selectOnly({"front", "bar"});
    QTest::qWait(0);
    EXPECT_EQ(sizeEdit()->text().toDouble(), 12) << "the one drawn last";
    typeSize(QStringLiteral("20"));
    leave();
    press("CodeTypeSegment1");
    for (const char *key : {"bar", "front"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(code(key)->fontHeight(), 20);
        EXPECT_EQ(code(key)->contentType(), NodeContentType::Number);
    }
    QCoreApplication::processEvents();
    // One step for the size and one for the source, although each changed two codes.
    EXPECT_EQ(undoSteps(), 2);
}

TEST_F(BarcodePanelTest, ASymbologyTheContentDoesNotMeetIsTakenAllTheSame)
{
    select("bar");
    // The next line checks the position by name, so a reordered list fails there instead of
    // testing another symbology.
    const int ean13 = 4;
    ASSERT_EQ(LvBarcodeType::defBarcodeTypes().at(ean13).name, QStringLiteral("EAN13"));
    choose(dropdown("CodeSymbology")->dropdown(), ean13);
    EXPECT_EQ(code("bar")->barcodeType().name, QStringLiteral("EAN13"));
    // EAN-13 encodes digits only, so "VEL-0042" cannot be drawn with it; the choice is taken and
    // the content left as it is.
    EXPECT_EQ(code("bar")->content(), QStringLiteral("VEL-0042"));
    EXPECT_EQ(dropdown("CodeSymbology")->value(), QStringLiteral("EAN13"));
}

TEST_F(BarcodePanelTest, ABarcodeAndAQrCodeTogetherHaveNoBarcodePanel)
{
    selectOnly({"bar", "qr"});
    // Some panel must still be shown for the mixed pair; without this check, reading its name
    // would go through a null pointer.
    ASSERT_NE(shownPanel(), nullptr);
    EXPECT_NE(shownPanel()->objectName(), QStringLiteral("CodeView"));
}
