// The barcode node: every offered symbology drawn through the node reads back with zxing-cpp, data
// the symbology refuses shows the error pill, the data sources, the picture's size and text style,
// the rebuild rules and the tick.
#include "BarcodeReadBack.h"
#include "LabelTestSupport.h"
#include "node/BarcodeNode.h"
#include "node/ImageNode.h"
#include "node/LabelNodeReader.h"
#include "node/LiveContent.h"
#include "view/LabelInherited.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <climits>

namespace {

// The two optional fields stay unset, so a test depends on the symbology and its stored name
// alone.
LvBarcodeType typeOf(BarcodeSymbology symbology)
{
    return LvBarcodeType{symbology, storedName(symbology), std::nullopt, std::nullopt};
}

// PDF417 is a stack of rows rather than a matrix, but it belongs here: the answer decides whether
// a node is made with NodeCode::Qrcode and whether the read-back test gives it a square.
bool isMatrix(BarcodeSymbology symbology)
{
    return symbology == BarcodeSymbology::QrCode || symbology == BarcodeSymbology::PDF417
           || symbology == BarcodeSymbology::DataMatrix || symbology == BarcodeSymbology::Aztec;
}

// Makes a node that has no picture asked for yet. Each test calls init() or build() itself, so it
// can change settings before the first picture is made and decide when a later one may replace it.
std::shared_ptr<BarcodeNode> node(BarcodeSymbology symbology, const QString &content, QSizeF size = QSizeF(300, 90))
{
    BarcodeNode::Options options;
    options.barcodeType = typeOf(symbology);
    options.content = content;
    options.node.canvas.size = size;
    options.fontHeight = 14;
    options.code = isMatrix(symbology) ? NodeCode::Qrcode : NodeCode::Barcode;
    return std::make_shared<BarcodeNode>(options);
}

// The node painted at `scale` onto white with a quiet zone around it.
QImage painted(const BarcodeNode &barcode, double scale = 2)
{
    // Rounded up so that a fractional size loses no edge: 173.3 at scale 1.37 is 237.421 and gets
    // 238 pixels.
    const QSizeF size = barcode.realSize() * scale;
    QImage image(qCeil(size.width()), qCeil(size.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    barcode.paint(painter);
    // The painter has to let go of the image before it is read and given its quiet zone.
    painter.end();
    return withQuietZone(image);
}

// The four numbers of the SVG's viewBox as text, so a test sees the size the picture was generated
// for and not the one it was painted at. The result is empty when the SVG has no viewBox.
QString viewBox(const BarcodeNode &barcode)
{
    return QRegularExpression(QStringLiteral("viewBox=\"([^\"]*)\"")).match(barcode.pictureSvg()).captured(1);
}

// The controller delivers its tick through the event loop.
void tickOnce(const TickSource &ticks)
{
    // Firing alone is not enough: without the event processing after it, a test would look at its
    // nodes before the tick had reached them.
    ticks.fire();
    QCoreApplication::processEvents();
}

// Compares exactly, so a blended pixel at an anti-aliased edge does not count; the colour has to
// fill at least one whole pixel.
bool hasColor(const QImage &image, QColor color)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == color)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(BarcodeNodeTest, EveryOfferedSymbologyReadsBack)
{
    struct Case
    {
        BarcodeSymbology symbology;
        QString data;
        // Differs from the data where the symbology adds to it. EAN-13, EAN-8 and UPC-A append a
        // check digit: 590123412345 has the weighted sum 17 + 3 * 22 = 83, so 7 follows to reach
        // 90. UPC-E also gets its number system in front: 123456 reads back as 0, 123456 and the
        // check digit 5.
        QString expected;
    };
    const Case cases[] = {
        {BarcodeSymbology::Code128, QStringLiteral("Hello-128"), QStringLiteral("Hello-128")},
        {BarcodeSymbology::Code39, QStringLiteral("ABC-123"), QStringLiteral("ABC-123")},
        {BarcodeSymbology::Code93, QStringLiteral("CODE 93"), QStringLiteral("CODE 93")},
        {BarcodeSymbology::Codabar, QStringLiteral("123456"), QStringLiteral("123456")},
        {BarcodeSymbology::CodeEAN13, QStringLiteral("590123412345"), QStringLiteral("5901234123457")},
        {BarcodeSymbology::CodeEAN8, QStringLiteral("9638507"), QStringLiteral("96385074")},
        {BarcodeSymbology::CodeUPCA, QStringLiteral("03600029145"), QStringLiteral("036000291452")},
        {BarcodeSymbology::CodeUPCE, QStringLiteral("123456"), QStringLiteral("01234565")},
        {BarcodeSymbology::Itf, QStringLiteral("12345678"), QStringLiteral("12345678")},
        {BarcodeSymbology::QrCode, QStringLiteral("Grüße 123"), QStringLiteral("Grüße 123")},
        {BarcodeSymbology::PDF417, QStringLiteral("PDF417 data"), QStringLiteral("PDF417 data")},
        {BarcodeSymbology::DataMatrix, QStringLiteral("DM 42"), QStringLiteral("DM 42")},
        {BarcodeSymbology::Aztec, QStringLiteral("Aztec ü"), QStringLiteral("Aztec ü")},
    };
    for (const Case &c : cases) {
        // The two-dimensional codes get a square, the linear ones a wide strip.
        const auto barcode = node(c.symbology, c.data, isMatrix(c.symbology) ? QSizeF(200, 200) : QSizeF(300, 90));
        barcode->init();
        // Asserted, so that a symbology that makes no picture is named here and not reported as a
        // failed read.
        ASSERT_TRUE(barcode->picture()) << storedName(c.symbology).toStdString();
        EXPECT_EQ(decodeBarcode(painted(*barcode)), c.expected) << storedName(c.symbology).toStdString();
    }
}

TEST(BarcodeNodeTest, RefusedDataShowsTheErrorPillAndNothingReadsBack)
{
    struct Case
    {
        BarcodeSymbology symbology;
        const char *data;
    };
    // Each row breaks one rule of its symbology: ITF codes digits in pairs and gets five; the
    // first EAN-13 ends in 8 where its check digit is 7, the second is too short; Code 39 has no
    // lower-case letters; UPC-E allows only the number systems 0 and 1, not 2; the Codabar data
    // brings start and stop letters of its own.
    const Case cases[] = {
        {BarcodeSymbology::Itf, "12345"},          {BarcodeSymbology::CodeEAN13, "5901234123458"},
        {BarcodeSymbology::CodeEAN13, "12345"},    {BarcodeSymbology::Code39, "abc"},
        {BarcodeSymbology::CodeUPCE, "2123456"},   {BarcodeSymbology::Codabar, "A123456B"},
    };
    for (const Case &c : cases) {
        const auto barcode = node(c.symbology, QString::fromLatin1(c.data));
        barcode->init();
        EXPECT_FALSE(barcode->picture()) << c.data;
        const QImage image = painted(*barcode, 1);
        // The red of the error pill, looked for at scale 1.
        EXPECT_TRUE(hasColor(image, QColor(0xF4, 0x43, 0x36))) << c.data;
        EXPECT_FALSE(decodeBarcode(image)) << c.data;
    }
}

TEST(BarcodeNodeTest, PictureSizeFollowsNodeCodeAndQuarterTurns)
{
    // No size is given here, so the node falls back to 200 by 80, and that fallback is also what
    // it stores.
    BarcodeNode::Options options;
    options.content = QStringLiteral("A1");
    BarcodeNode unsized(options);
    unsized.init();
    EXPECT_EQ(viewBox(unsized), QStringLiteral("0 0 200.00000 80.00000"));
    EXPECT_EQ(unsized.toJson()["size"], (Json{{"width", 200.0}, {"height", 80.0}}));

    // A QR code stays square: of 150 by 300 it takes the shorter side for both directions.
    const auto qr = node(BarcodeSymbology::QrCode, QStringLiteral("x"), QSizeF(150, 300));
    qr->init();
    EXPECT_EQ(viewBox(*qr), QStringLiteral("0 0 150.00000 150.00000"));
    EXPECT_EQ(qr->picture()->size(), QSizeF(150, 150));

    const auto turned = node(BarcodeSymbology::Code128, QStringLiteral("x"), QSizeF(200, 80));
    // The turn is set before init(), because the picture is generated for the turned frame: 200 by
    // 80 becomes 80 by 200.
    turned->setQuarterTurns(1);
    turned->init();
    EXPECT_EQ(viewBox(*turned), QStringLiteral("0 0 80.00000 200.00000"));
    EXPECT_EQ(turned->picture()->size(), QSizeF(80, 200)) << "drawn in the turned content frame, not fitted into it";
}

TEST(BarcodeNodeTest, TextIsRestyledForTheNodesFont)
{
    const auto barcode = node(BarcodeSymbology::Code39, QStringLiteral("AB"));
    barcode->setTextBold(true);
    barcode->setTextDecoration(NodeTextDecoration::Through);
    barcode->init();
    const QString svg = barcode->pictureSvg();
    // No font family has been set, so the text falls back to monospace.
    EXPECT_TRUE(svg.contains(QStringLiteral("font-family: monospace;"))) << svg.toStdString();
    // Weight and decoration have to share one tspan, in this order.
    EXPECT_TRUE(svg.contains(QStringLiteral("<tspan font-weight=\"bold\" text-decoration=\"line-through\" style=")));

    // The ampersand would break the SVG if it went in as it stands, so the name has to arrive
    // escaped.
    barcode->setFontFamily(std::make_shared<LvFontFamily>(LvFontFamily::Fields{.fontFamily = QStringLiteral("A&B")}));
    // Makes the next init() rebuild the picture, so the check does not hang on whether a new font
    // family alone would do so.
    barcode->panEndResize();
    barcode->init();
    EXPECT_TRUE(barcode->pictureSvg().contains(QStringLiteral("font-family: A&amp;B;")));

    // With the text hidden there is nothing to style, and bold must not bring a tspan back.
    const auto hidden = node(BarcodeSymbology::Code39, QStringLiteral("AB"));
    hidden->setTextPosition(LvBarcodeTextPosition::None);
    hidden->setTextBold(true);
    hidden->init();
    EXPECT_FALSE(hidden->pictureSvg().contains(QStringLiteral("tspan")));
}

TEST(BarcodeNodeTest, UnderlineAndBoldChangeTheTextPixels)
{
    // A fresh node for every style, with the same content and size, so any difference between two
    // images comes from the style alone.
    const auto paintWith = [](bool bold, NodeTextDecoration decoration) {
        const auto barcode = node(BarcodeSymbology::Code128, QStringLiteral("ABC123"), QSizeF(200, 80));
        barcode->setTextBold(bold);
        barcode->setTextDecoration(decoration);
        barcode->init();
        return painted(*barcode, 2);
    };
    const QImage plain = paintWith(false, NodeTextDecoration::None);
    const QImage underlined = paintWith(false, NodeTextDecoration::Underline);
    const QImage bold = paintWith(true, NodeTextDecoration::None);
    EXPECT_NE(plain, underlined);
    EXPECT_NE(plain, bold);
    // The bars are the same: only the text row differs.
    const QRect bars(40, 40, 400, 100);
    // A style that moved or resized the bars would show up in this pixel comparison.
    EXPECT_EQ(plain.copy(bars), underlined.copy(bars));
    EXPECT_EQ(decodeBarcode(underlined), QStringLiteral("ABC123"));
}

TEST(BarcodeNodeTest, SerialAndTimeContent)
{
    const auto serial = node(BarcodeSymbology::Code128, QString());
    serial->setContentType(NodeContentType::Number);
    serial->setSerialStart(QStringLiteral("0009"));
    serial->setPrefix(QStringLiteral("A"));
    // The index is added to the start, 9 + 3 = 12, and the result is padded to the four digits the
    // start was written with.
    serial->setSerialIndex(3);
    EXPECT_EQ(serial->dataText(), QStringLiteral("A0012"));
    serial->setPrefix(std::nullopt);
    serial->setSerialStart(QStringLiteral("12"));
    // 12 + 100 has three digits: the width of the start is a minimum and cuts nothing off.
    serial->setSerialIndex(100);
    EXPECT_EQ(serial->dataText(), QStringLiteral("112"));
    // A start that is not a number leaves the node without a picture.
    serial->setSerialStart(QStringLiteral("12a"));
    serial->init();
    EXPECT_FALSE(serial->picture());

    const auto time = node(BarcodeSymbology::Code128, QString());
    time->setContentType(NodeContentType::Time);
    // Without a time format the data holds the date alone, and before a moment is set it is empty.
    time->setTimeFormat(std::nullopt);
    EXPECT_EQ(time->dataText(), QString());
    time->setDateType(DateType::Changes);
    // The second number counts months. One month after 31 January would be 31 February, which runs
    // on into March instead of stopping at the month's last day: 3 March in 2025, 2 March in the
    // leap year 2024.
    time->setOffsetTime({0, 1, 0, 0, 0, 0});
    time->setDateTime(QDateTime(QDate(2025, 1, 31), QTime(10, 0)));
    EXPECT_EQ(time->dataText(), QStringLiteral("2025-03-03"));
    time->setDateTime(QDateTime(QDate(2024, 1, 31), QTime(10, 0)));
    EXPECT_EQ(time->dataText(), QStringLiteral("2024-03-02"));
}

// A serial run or a live offset that leaves the range of numbers or of the calendar is the error pill,
// never a wrapped number or a made-up date.
TEST(BarcodeNodeTest, ContentBeyondItsRangeIsNoPicture)
{
    const auto serial = node(BarcodeSymbology::Code128, QString());
    serial->setContentType(NodeContentType::Number);
    // One below the largest signed 64-bit number, so index 1 just fits and index 2 is the first to
    // overflow.
    serial->setSerialStart(QStringLiteral("9223372036854775806"));
    serial->setSerialIndex(1);
    EXPECT_EQ(serial->dataText(), QStringLiteral("9223372036854775807"));
    serial->init();
    EXPECT_TRUE(serial->picture());
    serial->setSerialIndex(2);
    EXPECT_THROW(serial->dataText(), LiveContent::SerialError);
    // dataText() throws, but init() does not pass the error on; it leaves the node without a
    // picture, which is what the pill stands for.
    serial->init();
    EXPECT_FALSE(serial->picture());
    // The index is still 2, so here it is the product of index and interval that overflows, before
    // the start is added.
    serial->setSerialStart(QStringLiteral("1"));
    serial->setInterval(INT64_MAX);
    EXPECT_THROW(serial->dataText(), LiveContent::SerialError);

    const auto time = node(BarcodeSymbology::Code128, QString());
    time->setContentType(NodeContentType::Time);
    time->setDateType(DateType::Changes);
    time->setDateTime(QDateTime(QDate(2025, 1, 31), QTime(10, 0)));
    // An offset this large leads to no date at all, which dateTimeFormat() reports as an empty
    // optional.
    time->setOffsetTime({INT_MAX, INT_MAX, 0, 0, 0, 0});
    EXPECT_EQ(time->dateTimeFormat(), std::nullopt);
    time->init();
    EXPECT_FALSE(time->picture());
}

TEST(BarcodeNodeTest, OnlyComparedValuesOrAResizeEndRebuild)
{
    // Follows one node through three changes. Pictures are compared by identity, so "equal" means
    // that init() kept the very same one.
    const auto barcode = node(BarcodeSymbology::Code128, QStringLiteral("one"));
    barcode->init();
    const auto first = barcode->picture();
    // The colour is not among the compared values: init() keeps the old picture, and the new
    // colour shows only once something else causes a rebuild.
    barcode->setColor(0xFFFF0000);
    barcode->init();
    EXPECT_EQ(barcode->picture(), first);
    // The end of a resize forces the rebuild even though the size is unchanged, and the new
    // picture takes up the waiting colour; 0xFFFF0000 is opaque red, written without its alpha as
    // #ff0000.
    barcode->panEndResize();
    barcode->init();
    EXPECT_NE(barcode->picture(), first);
    EXPECT_TRUE(barcode->pictureSvg().contains(QStringLiteral("fill=\"#ff0000\"")));
    const auto second = barcode->picture();
    // The content is a compared value, so init() alone is enough this time.
    barcode->setContent(QStringLiteral("two"));
    barcode->init();
    EXPECT_NE(barcode->picture(), second);
}

TEST(BarcodeNodeTest, TickRebuildsOnlyLiveTimeNodes)
{
    // Shared with the controller's timer, so the test decides when time passes and never waits for
    // a real one.
    auto ticks = std::make_shared<TickSource>();
    auto controller = makeController(nullptr, ticks);
    const LabelInherited host(controller.get());
    // Both clocks below capture this variable by reference; moving it on is how the test lets time
    // pass.
    QDateTime now(QDate(2026, 5, 1), QTime(8, 0, 0));

    const auto live = node(BarcodeSymbology::Code128, QString());
    live->setContentType(NodeContentType::Time);
    live->setDateType(DateType::Changes);
    live->setClock([&] { return now; });
    // Differs from the live node in having a set moment and no DateType::Changes. It gets the same
    // clock, so a node that wrongly followed the clock would be caught.
    const auto fixed = node(BarcodeSymbology::Code128, QString());
    fixed->setContentType(NodeContentType::Time);
    fixed->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    fixed->setClock([&] { return now; });
    // build() and not init(): it ties the node to the host, whose controller passes the ticks on.
    live->build(host);
    fixed->build(host);
    const auto fixedPicture = fixed->picture();

    tickOnce(*ticks);
    EXPECT_EQ(live->dataText(), QStringLiteral("2026-05-01 08:00:00"));
    EXPECT_TRUE(live->picture());
    // Taken between two ticks. The node must still equal it after the next one, or a running clock
    // would look like an edit of the label.
    const Json stored = live->toJson();
    now = now.addSecs(1);
    tickOnce(*ticks);
    EXPECT_EQ(live->dataText(), QStringLiteral("2026-05-01 08:00:01"));
    EXPECT_TRUE(live->isEqualJson(&stored));
    // The same picture as before both ticks, so the fixed node was not rebuilt even to an
    // identical one.
    EXPECT_EQ(fixed->picture(), fixedPicture);
    EXPECT_EQ(fixed->dataText(), QStringLiteral("2020-01-01 00:00:00"));

    // A disposed node no longer follows the ticks: the clock now stands at 08:00:02, but the text
    // stays at 08:00:01.
    live->dispose();
    now = now.addSecs(1);
    tickOnce(*ticks);
    EXPECT_EQ(live->dataText(), QStringLiteral("2026-05-01 08:00:01"));
}

TEST(BarcodeNodeTest, FontLoadedLaterRebuildsThePicture)
{
    QFile source(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
    // The test needs this font installed at exactly this path and stops here when it is not.
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QTemporaryDir fonts;
    QFile copy(fonts.filePath(QStringLiteral("mono.ttf")));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(source.readAll());
    // Closing writes out what is still buffered, so the node finds a complete font file later.
    copy.close();

    LabelControllerSettings settings;
    // The folder in which the controller's nodes look for the file a font record names.
    settings.fontFolder = fonts.path();
    LabelCanvasController controller(settings, std::make_unique<ManualTickTimer>(std::make_shared<TickSource>()));
    const LabelInherited host(&controller);

    const auto barcode = node(BarcodeSymbology::Code128, QStringLiteral("F1"));
    // The record calls the font "Later Mono", a name the file itself does not carry, so the checks
    // at the end can tell alias and real family apart.
    barcode->setFontFamily(std::make_shared<LvFontFamily>(
        LvFontFamily::Fields{.fontFamily = QStringLiteral("Later Mono"), .fileName = QStringLiteral("mono.ttf")}));
    int changes = 0;
    // Connected before build(), so that no change signalled during the loading is missed.
    QObject::connect(barcode.get(), &InfiniteCanvasNode::changed, [&] { ++changes; });
    barcode->build(host);
    // The picture made before the font is there; the one built afterwards has to be another.
    const auto before = barcode->picture();
    // Runs the event loop until the node reports the change; loading does not finish within
    // build() itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes > 0; }));
    EXPECT_TRUE(barcode->fontFamily()->loaded());
    barcode->build(host);
    EXPECT_NE(barcode->picture(), before);
    // The picture names the file's own family: its renderer resolves families through the toolkit,
    // which knows nothing of the record's alias.
    const QString svg = barcode->pictureSvg();
    EXPECT_TRUE(svg.contains(QStringLiteral("font-family: DejaVu Sans Mono;"))) << svg.toStdString();
    EXPECT_FALSE(svg.contains(barcode->fontFamily()->styleFamily()));
}

TEST(BarcodeNodeTest, StoredKeysInOrderAndReadBack)
{
    const auto barcode = node(BarcodeSymbology::CodeEAN13, QStringLiteral("590123412345"));
    // A fixed moment, so the stored date can be compared as a number.
    barcode->setDateTime(QDateTime::fromMSecsSinceEpoch(1700000000000));
    const Json json = barcode->toJson();
    std::vector<std::string> keys;
    for (const auto &[key, value] : json.items())
        keys.push_back(key);
    // Only the last 21 keys are compared, so what is stored ahead of them can change without
    // touching this test. The number has to match the length of the list below: a new key at the
    // end needs both changed.
    const std::vector<std::string> tail(keys.end() - 21, keys.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"type", "content", "visible_text", "font_height", "lv_font_family",
                                              "lv_type", "text_position", "text_align", "date_type", "date_format",
                                              "time_format", "background_color", "offset_time", "interval",
                                              "serial_index", "prefix", "suffix", "text_bold", "content_type",
                                              "date_time", "text_decoration"}));
    EXPECT_EQ(json["type"], "CodeEAN13");
    // Never set here: this is the start a new node stores by default. Its key stands ahead of the
    // compared tail.
    EXPECT_EQ(json["serial"], "12345678");
    // Stored as milliseconds since the epoch.
    EXPECT_EQ(json["date_time"], 1700000000000);
    // The reader has to choose the node class from the JSON alone, which the cast below checks
    // before the content is compared.
    const CanvasNodePtr back = LabelNodeReader::fromJson(json);
    ASSERT_TRUE(std::dynamic_pointer_cast<BarcodeNode>(back));
    EXPECT_TRUE(back->isEqualJson(&json));
}

// The bars are painted as separate rectangles: where the rows of a stacked or two-dimensional code
// touch, no lighter seam may run between them, at a scale that puts the row edges between pixels;
// the bars of a one-dimensional code, which never touch, keep their anti-aliased edges.
TEST(BarcodeNodeTest, TouchingRowsShowNoSeamAndLinearBarsStaySmooth)
{
    // Counts the pixels that are not fully black but have black on both sides, above and below or
    // left and right: the mark of a seam one pixel wide. Real gaps between modules are wider at
    // these sizes and do not count. The outermost pixels are left out, as they lack a neighbour.
    const auto seams = [](const QImage &image) {
        int count = 0;
        for (int y = 1; y + 1 < image.height(); ++y) {
            for (int x = 1; x + 1 < image.width(); ++x) {
                const bool black = image.pixel(x, y) == qRgb(0, 0, 0);
                const bool betweenVertically = image.pixel(x, y - 1) == qRgb(0, 0, 0) && image.pixel(x, y + 1) == qRgb(0, 0, 0);
                const bool betweenHorizontally = image.pixel(x - 1, y) == qRgb(0, 0, 0) && image.pixel(x + 1, y) == qRgb(0, 0, 0);
                if (!black && (betweenVertically || betweenHorizontally))
                    ++count;
            }
        }
        return count;
    };
    for (const BarcodeSymbology symbology :
         {BarcodeSymbology::QrCode, BarcodeSymbology::PDF417, BarcodeSymbology::DataMatrix, BarcodeSymbology::Aztec}) {
        // The odd size and the two odd scales make row edges fall inside pixels: 173.3 at 1.37 is
        // 237.421 pixels across. At whole steps a seam could stay hidden.
        const auto barcode = node(symbology, QStringLiteral("rows 123"), QSizeF(173.3, 173.3));
        barcode->init();
        for (const double scale : {1.37, 2.71}) {
            // Without an alpha channel, so that pixels can be compared with qRgb values directly.
            const QImage image = painted(*barcode, scale).convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(seams(image), 0) << storedName(symbology).toStdString() << " at " << scale;
            // Closing the seams must not swell the modules so far that the code no longer reads.
            EXPECT_EQ(decodeBarcode(image), QStringLiteral("rows 123")) << storedName(symbology).toStdString() << " at " << scale;
        }
    }

    const auto linear = node(BarcodeSymbology::Code128, QStringLiteral("smooth"), QSizeF(173.3, 61.7));
    linear->init();
    const QImage image = painted(*linear, 1.37).convertToFormat(QImage::Format_RGB32);
    int edges = 0;
    for (int x = 0; x < image.width(); ++x) {
        // One pixel row through the bars, a little above the middle, is enough, since linear bars
        // look the same all the way down.
        const QRgb pixel = image.pixel(x, image.height() / 2 - 20);
        // A pixel that is neither pure black nor pure white is the blended edge of a bar; bars
        // drawn without smoothing would give none.
        edges += pixel != qRgb(0, 0, 0) && pixel != qRgb(255, 255, 255) ? 1 : 0;
    }
    EXPECT_GT(edges, 0) << "bars drawn without anti-aliasing";
    EXPECT_EQ(decodeBarcode(image), QStringLiteral("smooth"));
}
