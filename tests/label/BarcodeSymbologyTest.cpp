// The symbology record, the encoders' rules and the pictures they write.
#include "LabelJsonError.h"
#include "barcode/AlignedBarcodes.h"
#include "barcode/BarcodeDataRules.h"
#include "barcode/EanUpcBarcodes.h"
#include "barcode/LibraryBarcode.h"
#include "barcode/LvBarcodeType.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <set>

namespace {

BarcodeRequest request(const QString &data, double width = 200, double height = 80, double font = 10)
{
    return BarcodeRequest{.data = data, .width = width, .height = height, .drawText = true,
                          .fontFamily = QStringLiteral("monospace"), .fontHeight = font};
}

// Neither length is set, so a refusal in the tests below comes from the encoder and not from a
// limit in the type record.
LvBarcodeType testType(BarcodeSymbology symbology)
{
    return LvBarcodeType{symbology, QStringLiteral("test"), std::nullopt, std::nullopt};
}

// Takes the whole path from symbology to SVG text. An encoder's BarcodeError passes through to the
// caller, which the rejection tests rely on.
QString svgOf(BarcodeSymbology symbology, const BarcodeRequest &req,
              LvBarcodeTextAlign align = LvBarcodeTextAlign::Center,
              LvBarcodeTextPosition position = LvBarcodeTextPosition::Bottom)
{
    return testType(symbology).getBarcode(align, position)->svg(req);
}

// A picture's bars may be white as well as black, so the extent of the printed symbol has to be
// measured on the black ones alone.
std::vector<PictureBar> blackBars(const BarcodePicture &picture)
{
    std::vector<PictureBar> bars;
    for (const PictureBar &bar : picture.bars) {
        if (bar.black)
            bars.push_back(bar);
    }
    return bars;
}

} // namespace

TEST(LvBarcodeTypeTest, UnknownTypeReadsAsCode128AndKeepsNameWithoutLengths)
{
    // The unknown name is not kept: writing the record back gives Code128. Lengths absent from the
    // input are written as explicit nulls.
    const LvBarcodeType type = LvBarcodeType::fromJson(Json{{"type", "NoSuchCode"}, {"name", "mine"}});
    EXPECT_EQ(type.type, BarcodeSymbology::Code128);
    EXPECT_EQ(type.name, QStringLiteral("mine"));
    EXPECT_FALSE(type.maxLength);
    EXPECT_FALSE(type.minLength);
    EXPECT_EQ(type.toJson().dump(), R"({"type":"Code128","name":"mine","max_length":null,"min_length":null})");
}

TEST(LvBarcodeTypeTest, RecordWithoutTextNameIsRefused)
{
    // The first record has no name at all, the second has a number where text is required; both
    // are errors, unlike an unknown type.
    EXPECT_THROW(LvBarcodeType::fromJson(Json{{"type", "Code39"}}), LabelJsonError);
    EXPECT_THROW(LvBarcodeType::fromJson(Json{{"type", "Code39"}, {"name", 3}}), LabelJsonError);
}

TEST(LvBarcodeTypeTest, BuiltInListsInTheirOrderWithLengths)
{
    const QList<LvBarcodeType> linear = LvBarcodeType::defBarcodeTypes();
    // Stops the test on a wrong size, because fixed indexes into the list follow.
    ASSERT_EQ(linear.size(), 9);
    QStringList names;
    for (const LvBarcodeType &type : linear)
        names << type.name + QLatin1Char('=') + storedName(type.type);
    EXPECT_EQ(names.join(QLatin1Char(' ')),
              QStringLiteral("CODE128=Code128 CODE39=Code39 CODE93=Code93 CODABAR=Codabar EAN13=CodeEAN13 "
                             "EAN8=CodeEAN8 UPC-A=CodeUPCA UPC-E=CodeUPCE ITF=Itf"));
    // Index 6 is UPC-A: 11 digits without the check digit or 12 with it. Index 3 is Codabar, which
    // has a minimum but no maximum.
    EXPECT_EQ(linear[6].minLength, 11);
    EXPECT_EQ(linear[6].maxLength, 12);
    EXPECT_EQ(linear[3].minLength, 2);
    EXPECT_FALSE(linear[3].maxLength);
    const QList<LvBarcodeType> matrix = LvBarcodeType::defQrcodeTypes();
    ASSERT_EQ(matrix.size(), 4);
    EXPECT_EQ(matrix[0].toJson().dump(), R"({"type":"QrCode","name":"QR-CODE","max_length":null,"min_length":null})");
    EXPECT_EQ(matrix[3].name, QStringLiteral("AZTEC"));
}

TEST(LvBarcodeTypeTest, EverySymbologyHasAnEncoder)
{
    // The cast relies on the enumerators running from 0 to count - 1, so a symbology added within
    // that range is covered without touching this test.
    for (int i = 0; i < StoredEnum<BarcodeSymbology>::count; ++i)
        EXPECT_NE(testType(static_cast<BarcodeSymbology>(i)).getBarcode(LvBarcodeTextAlign::Center,
                                                                       LvBarcodeTextPosition::Bottom),
                  nullptr);
}

TEST(BarcodeDataRulesTest, UpcECompressionAndExpansionAreInverse)
{
    // The last digit of a UPC-E body chooses where the zeros go, and these bodies reach each form:
    // 0 to 2, 3, 4, and 5 to 9. For example, 123450 expands to 0 12000 00345 and 123457 to 0 12345
    // 00007, each followed by a check digit.
    const QStringList bodies{QStringLiteral("123450"), QStringLiteral("123453"), QStringLiteral("123454"),
                             QStringLiteral("123457"), QStringLiteral("654321")};
    for (const QString &body : bodies) {
        const QString upcA = BarcodeDataRules::expandUpcE(QLatin1Char('0'), body);
        ASSERT_EQ(upcA.size(), 12);
        EXPECT_EQ(BarcodeDataRules::compressUpcA(upcA), body) << body.toStdString();
    }
    // The final 6 gives 0 12345 00006. Digits in odd places sum to 12, tripled 36, and the others
    // to 9; 45 needs a check digit of 5.
    EXPECT_EQ(BarcodeDataRules::expandUpcE(QLatin1Char('0'), u"123456"), QStringLiteral("012345000065"));
    // This number lacks the run of zeros that compression removes, so there is no UPC-E form and
    // the result is empty.
    EXPECT_FALSE(BarcodeDataRules::compressUpcA(QStringLiteral("012345678905")));
    // A full UPC-A number comes back unchanged, while the eight-digit form is read as system digit
    // 0, body 123456 and check digit 5, then expanded.
    EXPECT_EQ(BarcodeDataRules::upcEAsUpcA(QStringLiteral("012345000065")), QStringLiteral("012345000065"));
    EXPECT_EQ(BarcodeDataRules::upcEAsUpcA(QStringLiteral("01234565")), QStringLiteral("012345000065"));
}

TEST(BarcodeRejectionTest, EncodersRefuseWhatTheSymbologyDoesNotAllow)
{
    struct Case
    {
        BarcodeSymbology symbology;
        const char *data;
    };
    // The reasons differ by row: ITF pairs digits, so five are refused; EAN-13 5901234123458 and
    // UPC-A 036000291453 carry wrong check digits, where 7 and 2 are right; the asterisk is Code
    // 39's own start and stop sign. For UPC-E, the system digit 2 is not allowed, 012345678905
    // cannot be compressed, and 01234567 should end in 5. Codabar data must come without its start
    // and stop letters.
    const Case cases[] = {
        {BarcodeSymbology::Itf, "12345"},
        {BarcodeSymbology::Itf, "12a456"},
        {BarcodeSymbology::CodeEAN13, "5901234123458"},
        {BarcodeSymbology::CodeEAN13, "12345"},
        {BarcodeSymbology::CodeEAN13, "59012341234x"},
        {BarcodeSymbology::CodeEAN8, "963850741"},
        {BarcodeSymbology::CodeUPCA, "036000291453"},
        {BarcodeSymbology::Code39, "abc"},
        {BarcodeSymbology::Code39, "A*B"},
        {BarcodeSymbology::CodeUPCE, "2123456"},
        {BarcodeSymbology::CodeUPCE, "012345678905"},
        {BarcodeSymbology::CodeUPCE, "01234567"},
        {BarcodeSymbology::Codabar, "A123456B"},
        {BarcodeSymbology::Code128, "caf\u00e9"},
        {BarcodeSymbology::Code93, "\u00c5"},
    };
    for (const Case &c : cases) {
        // The symbology and data are added to the message because one loop runs all the cases.
        EXPECT_THROW(svgOf(c.symbology, request(QString::fromUtf8(c.data))), BarcodeError)
            << storedName(c.symbology).toStdString() << " " << c.data;
    }
}

// All a label may hold as a code's content is what the largest code holds: the digits of the
// largest QR code fit, and one character more fits no symbology.
TEST(BarcodeRejectionTest, NoSymbologyHoldsMoreThanTheLargestQrCode)
{
    // Digits are what a QR code packs most densely, so the limit is reached with a digit and not
    // with a letter.
    EXPECT_NO_THROW(svgOf(BarcodeSymbology::QrCode, request(QString(maxCodeCharacters, u'7'), 200, 200)));
    const QString oneMore(maxCodeCharacters + 1, u'7');
    for (int i = 0; i < StoredEnum<BarcodeSymbology>::count; ++i) {
        const auto symbology = static_cast<BarcodeSymbology>(i);
        EXPECT_THROW(svgOf(symbology, request(oneMore)), BarcodeError) << storedName(symbology).toStdString();
    }
}

TEST(BarcodeGeometryTest, Ean13BarsLeaveRoomForTextBelow)
{
    // Calls the encoder's picture directly, so that positions can be checked as numbers before
    // they become SVG text.
    const BarcodePicture picture =
        LvBarcodeEan13(LvBarcodeTextPosition::Bottom).picture(request(QStringLiteral("590123412345"), 200, 80, 10));
    // A set folds equal heights together, leaving one entry for each kind of bar.
    std::set<double> heights;
    for (const PictureBar &bar : picture.bars) {
        EXPECT_DOUBLE_EQ(bar.rect.top(), 0);
        heights.insert(bar.rect.height());
    }
    // P is 5 % of 80: ordinary bars 80 - 10 - 4, guard bars 80 - 5.
    EXPECT_EQ(heights, (std::set<double>{66, 75}));
    // Twelve digits go in and thirteen pieces come out, one per digit; the last is the computed
    // check digit 7. The first digit is right-aligned.
    ASSERT_EQ(picture.pieces.size(), 13u);
    EXPECT_EQ(picture.pieces.back().text, QStringLiteral("7"));
    EXPECT_EQ(picture.pieces.front().align, TextPiece::Align::Right);
    // The text row is the bottom 10 units, 70 to 80. Ordinary bars stop 4 units above it, and
    // guard bars reach 5 units into it.
    EXPECT_DOUBLE_EQ(picture.pieces[0].rect.top(), 70);
}

TEST(BarcodeGeometryTest, Ean13TextAboveStartsGuardsInTheTextRow)
{
    const BarcodePicture picture =
        LvBarcodeEan13(LvBarcodeTextPosition::Top).picture(request(QStringLiteral("590123412345"), 200, 80, 10));
    std::set<double> tops;
    for (const PictureBar &bar : picture.bars) {
        tops.insert(bar.rect.top());
        EXPECT_DOUBLE_EQ(bar.rect.bottom(), 80);
    }
    // With P = 4 the text row runs from 4 to 14. Ordinary bars start at its lower edge, 14, and
    // guards 5 units higher, at 9; all of them end at the bottom of the picture.
    EXPECT_EQ(tops, (std::set<double>{9, 14}));
    EXPECT_DOUBLE_EQ(picture.pieces[0].rect.top(), 4);
    EXPECT_DOUBLE_EQ(picture.pieces[0].rect.bottom(), 14);
}

TEST(BarcodeGeometryTest, UpcAGuardOfTheLastDigitStartsAtModule85)
{
    const double F = 10;
    const BarcodePicture picture =
        LvBarcodeUpcA(LvBarcodeTextPosition::Bottom).picture(request(QStringLiteral("03600029145"), 210, 80, F));
    // A font height is left free on each side for the outer digits, and the remaining 190 units
    // hold 95 modules of 2 units each.
    const double module = (210 - 2 * F) / 95;
    for (const PictureBar &bar : picture.bars) {
        const double first = (bar.rect.left() - F) / module;
        // Modules 50 to 91 are the right half, six digits of seven modules, so the last digit
        // starts at 50 + 5 * 7 = 85. Its bars are as tall as guards. The half-module limits keep
        // rounding from moving a bar across a boundary.
        if (first > 49.5 && first < 91.5) {
            const bool guard = first > 84.5;
            EXPECT_DOUBLE_EQ(bar.rect.height(), guard ? 75 : 66) << first;
        }
    }
    ASSERT_EQ(picture.pieces.size(), 12u);
    EXPECT_EQ(picture.pieces.back().align, TextPiece::Align::Left);
    // The bars end at 200 and the check digit starts one module further on, at 202.
    EXPECT_DOUBLE_EQ(picture.pieces.back().rect.left(), 210 - F + module);
}

TEST(BarcodeGeometryTest, LinearBarsFillTheWidthWithoutText)
{
    // The request still asks for text; the position None is what suppresses it and gives the bars
    // the full height of 80.
    const BarcodePicture picture = LvBarcodeCode128(LvBarcodeTextAlign::Center, LvBarcodeTextPosition::None)
                                       .picture(request(QStringLiteral("ABC")));
    EXPECT_TRUE(picture.pieces.empty());
    EXPECT_DOUBLE_EQ(picture.bars.front().rect.left(), 0);
    // The right edge is compared with a tolerance because it is subject to floating-point
    // rounding, while the first bar starts at exactly 0.
    EXPECT_NEAR(picture.bars.back().rect.right(), 200, 1e-9);
    for (const PictureBar &bar : picture.bars)
        EXPECT_DOUBLE_EQ(bar.rect.height(), 80);
}

TEST(BarcodeTextTest, HumanReadableTextOfEachSymbology)
{
    struct Case
    {
        BarcodeSymbology symbology;
        QString data;
        QString shown;
    };
    // Only the shown text is checked here: Code 128 drops outer blanks and shows the tab as a
    // space, Code 39 adds its asterisks, and the other two show their data as given.
    const Case cases[] = {
        {BarcodeSymbology::Code128, QStringLiteral(" A\tB "), QStringLiteral("A B")},
        {BarcodeSymbology::Code39, QStringLiteral("ABC"), QStringLiteral("*ABC*")},
        {BarcodeSymbology::Codabar, QStringLiteral("12-34"), QStringLiteral("12-34")},
        {BarcodeSymbology::Itf, QStringLiteral("123456"), QStringLiteral("123456")},
    };
    for (const Case &c : cases) {
        const QString svg = svgOf(c.symbology, request(c.data));
        // The closing bracket before the text and the end tag after it make the match cover the
        // whole piece, so an extra character on either side fails.
        EXPECT_TRUE(svg.contains(QStringLiteral(">%1</tspan>").arg(c.shown))) << svg.toStdString();
    }
}

TEST(BarcodeTextTest, JustifySpreadsCharactersOrFallsBackToOnePiece)
{
    const QString wide = svgOf(BarcodeSymbology::Code128, request(QStringLiteral("ABCD"), 400, 80, 10),
                               LvBarcodeTextAlign::Justify);
    // There is room at 400 units, so each of the four characters gets its own piece.
    EXPECT_EQ(wide.count(QStringLiteral("<tspan")), 4);
    EXPECT_TRUE(wide.contains(QStringLiteral(">D</tspan>")));

    const QString narrow = svgOf(BarcodeSymbology::Code128, request(QStringLiteral("ABCDEFGHIJ"), 40, 80, 10),
                                 LvBarcodeTextAlign::Justify);
    // Ten characters at font height 10 do not fit in 40 units, so the text stays whole and starts
    // at the left edge.
    EXPECT_EQ(narrow.count(QStringLiteral("<tspan")), 1);
    EXPECT_TRUE(narrow.contains(QStringLiteral("text-anchor: start\" x=\"0.00000\"")));

    const QString code39 = svgOf(BarcodeSymbology::Code39, request(QStringLiteral("AB"), 400, 80, 10),
                                 LvBarcodeTextAlign::Justify);
    // The asterisks are spread too: two data characters make four pieces.
    EXPECT_EQ(code39.count(QStringLiteral("<tspan")), 4);
}

TEST(BarcodeSvgTest, PictureFormatOfCode39)
{
    BarcodeRequest req = request(QStringLiteral("ABC"), 200, 80, 10);
    // The family holds characters that would break the attribute or the markup unless escaped, and
    // the colour has an alpha byte, 0x80, which the SVG drops.
    req.fontFamily = QStringLiteral("Fam<&\"ly");
    req.color = 0x80123456;
    const QString svg = svgOf(BarcodeSymbology::Code39, req);

    EXPECT_TRUE(svg.startsWith(QStringLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 200.00000 80.00000\"><path d=\"M0.00000 0.00000h")));
    EXPECT_EQ(svg.count(QStringLiteral("<path")), 1);
    EXPECT_EQ(svg.count(QStringLiteral("<text")), 1);
    EXPECT_TRUE(svg.contains(QStringLiteral("fill=\"#123456\"")));
    EXPECT_TRUE(svg.contains(QStringLiteral(
        "style=\"fill: #123456; font-family: &quot;Fam&lt;&amp;&quot;ly&quot;; font-size: 10.00000px;\"")));
    // Centred text is anchored at half the width, 100, with its baseline 2.5 units above the
    // bottom edge of 80.
    EXPECT_TRUE(svg.contains(QStringLiteral("<tspan style=\"text-anchor: middle\" x=\"100.00000\" y=\"77.50000\">*ABC*</tspan>")));
    // Every number of the path has five decimals.
    const QString path = QRegularExpression(QStringLiteral("d=\"([^\"]*)\"")).match(svg).captured(1);
    // Splitting at the path commands and blanks leaves only the numbers; commands next to each
    // other would otherwise yield empty strings that fail the pattern.
    const QStringList numbers = path.split(QRegularExpression(QStringLiteral("[MhvZ ]")), Qt::SkipEmptyParts);
    // Without this check an empty path would pass, as the loop would have nothing to test.
    ASSERT_FALSE(numbers.isEmpty());
    for (const QString &number : numbers)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?\\d+\\.\\d{5}$")).match(number).hasMatch()) << number.toStdString();
}

TEST(BarcodeSvgTest, Ean13WritesThirteenPieces)
{
    // Here the data already includes its check digit 7, which is verified and not appended again,
    // so there are still thirteen pieces.
    const QString svg = svgOf(BarcodeSymbology::CodeEAN13, request(QStringLiteral("5901234123457")));
    EXPECT_EQ(svg.count(QStringLiteral("<tspan")), 13);
    EXPECT_TRUE(svg.contains(QStringLiteral("text-anchor: end")));
}

TEST(BarcodeSvgTest, MatrixCodesAreSquareAndCentred)
{
    const BarcodePicture picture = LibraryBarcode::matrix(58 /* QR Code */, 1).picture(request(QStringLiteral("HELLO"), 300, 100));
    EXPECT_TRUE(picture.pieces.empty());
    // Both limits start at the opposite edge, so the first black bar replaces them.
    double left = 300;
    double right = 0;
    for (const PictureBar &bar : blackBars(picture)) {
        left = std::min(left, bar.rect.left());
        right = std::max(right, bar.rect.right());
    }
    // 21 modules of 100 / 21 units, centred across 300.
    EXPECT_NEAR(right - left, 100, 1e-6);
    // The square is as wide as the height, 100, which leaves (300 - 100) / 2 = 100 on the left.
    EXPECT_NEAR(left, 100, 1e-6);
}

