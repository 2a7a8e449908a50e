// What every backend does to a device mode block for a job: copies, the paper from the job or the
// printer's table, the label area in device pixels, the resolution the block asks for, and a page
// laid on white.
#include "PaperSettings.h"

#include <gtest/gtest.h>

namespace {

using pixspool::DevMode;

// A block with three driver bytes and paper 9, 2100 by 2970 in tenths of a millimetre. Only the
// given fields are marked as set, though the paper values are there in any case.
DevMode withFields(std::uint32_t fields)
{
    DevMode mode = DevMode::withDriverBytes({1, 2, 3});
    mode.setDmFields(fields);
    mode.setDmPaperSize(9);
    mode.setDmPaperWidth(2100);
    mode.setDmPaperLength(2970);
    return mode;
}

TEST(PaperSettingsTest, TheJobSetsCopiesAndAUserPaperOnlyWithBothSides)
{
    DevMode mode = withFields(DevMode::fieldPaperSize);
    // The length comes before the width: 300 is the length and 400 the width.
    pixspool::applyJobSettings(mode, 3, 300, 400);
    EXPECT_EQ(mode.dmCopies(), 3);
    // The whole set is compared, so this also checks that the paper size bit is gone once the two
    // sides rule.
    EXPECT_EQ(mode.dmFields(), DevMode::fieldPaperLength | DevMode::fieldPaperWidth | DevMode::fieldCopies)
        << "copies always reach the driver";
    EXPECT_EQ(mode.dmPaperSize(), DevMode::paperUser);
    EXPECT_EQ(mode.dmPaperWidth(), 400);
    EXPECT_EQ(mode.dmPaperLength(), 300);
    EXPECT_EQ(mode.driverBytes(), (std::vector<std::uint8_t>{1, 2, 3}));

    // With one side missing the paper stays as it was, values and field bits alike, and only the
    // copies change.
    for (const auto &[length, width] :
         {std::pair<std::optional<int>, std::optional<int>>{300, std::nullopt}, {std::nullopt, 400}}) {
        DevMode kept = withFields(DevMode::fieldPaperSize);
        pixspool::applyJobSettings(kept, 2, length, width);
        EXPECT_EQ(kept.dmCopies(), 2);
        EXPECT_EQ(kept.dmFields(), DevMode::fieldPaperSize | DevMode::fieldCopies);
        EXPECT_EQ(kept.dmPaperSize(), 9);
        EXPECT_EQ(kept.dmPaperWidth(), 2100);
    }
}

TEST(PaperSettingsTest, ABlockWithoutAPaperSizeTakesItFromTheTable)
{
    // Three lists matched by position: number 9 is second, so its size is the second pair, width
    // before length.
    const pixspool::PaperTable table{{"Letter", "A4"}, {1, 9}, {{2159, 2794}, {2100, 2970}}};
    DevMode mode = withFields(DevMode::fieldPaperSize);
    // Zero sides are what sends the call to the table, as the block with its own size below shows.
    mode.setDmPaperWidth(0);
    mode.setDmPaperLength(0);
    EXPECT_TRUE(pixspool::fillPaperSize(mode, table));
    EXPECT_EQ(mode.dmPaperWidth(), 2100);
    EXPECT_EQ(mode.dmPaperLength(), 2970);

    // The table has no paper 70, so there is no size to fill in and the call reports failure.
    DevMode unknown = mode;
    unknown.setDmPaperSize(70);
    unknown.setDmPaperWidth(0);
    EXPECT_FALSE(pixspool::fillPaperSize(unknown, table));
    DevMode sized = withFields(0);
    EXPECT_TRUE(pixspool::fillPaperSize(sized, {})) << "a block with its size needs no table";
}

TEST(PaperSettingsTest, TheLabelAreaInDevicePixels)
{
    struct Case
    {
        int width, length, dpiX, dpiY, cx, cy;
    };
    // Tenths of a millimetre times dots per inch over 254, cut down rather than rounded: 400 * 203
    // / 254 is 319.7 and gives 319. The 600 by 300 case tells the two directions apart, and a side
    // of 0 stays 0.
    const Case cases[] = {
        {400, 300, 203, 203, 319, 239},
        {505, 300, 300, 300, 596, 354},
        {400, 300, 600, 300, 944, 354},
        {0, 300, 203, 203, 0, 239},
    };
    for (const Case &row : cases) {
        DevMode mode = DevMode::withDriverBytes({});
        mode.setDmPaperWidth(row.width);
        mode.setDmPaperLength(row.length);
        const pixspool::LabelArea area = pixspool::labelArea(mode, row.dpiX, row.dpiY);
        EXPECT_EQ(area.cx, row.cx) << row.width << " at " << row.dpiX;
        EXPECT_EQ(area.cy, row.cy) << row.length << " at " << row.dpiY;
    }
}

TEST(PaperSettingsTest, TheResolutionIsReadOnlyFromFieldsMarkedAsSet)
{
    constexpr std::uint32_t both = DevMode::fieldPrintQuality | DevMode::fieldYResolution;
    struct Case
    {
        const char *what;
        std::uint32_t fields;
        int quality, along;
        std::optional<pixspool::PrintResolution> resolution;
    };
    // The value across decides: without its field, or with a negative value, there is no
    // resolution. The value along counts only when its field is set and it is not 0; otherwise the
    // one across serves for both, so 203 with an unmarked 600 gives 203 by 203.
    const Case cases[] = {
        {"across and along", both, 300, 600, pixspool::PrintResolution{300, 600}},
        {"across only", DevMode::fieldPrintQuality, 203, 600, pixspool::PrintResolution{203, 203}},
        {"along without a value", both, 203, 0, pixspool::PrintResolution{203, 203}},
        {"no field set", 0, 300, 300, std::nullopt},
        {"along only", DevMode::fieldYResolution, 300, 300, std::nullopt},
        {"a quality, not a resolution", both, -4, 300, std::nullopt},
    };
    for (const Case &row : cases) {
        DevMode mode = DevMode::withDriverBytes({});
        // The copies bit is set in each case, so the reading has to test its own bits rather than
        // whether any field is set.
        mode.setDmFields(row.fields | DevMode::fieldCopies);
        mode.setDmPrintQuality(row.quality);
        mode.setDmYResolution(row.along);
        EXPECT_EQ(pixspool::resolutionOf(mode), row.resolution) << row.what;
    }
}

// The second argument is the opacity, and white fills what it leaves: black at 128 gives 255 - 128
// = 127, while at 255 the shade comes through unchanged.
TEST(PaperSettingsTest, APageIsLaidOnWhite)
{
    EXPECT_EQ(pixspool::onWhite(0, 0), 255) << "transparent prints white, not black";
    EXPECT_EQ(pixspool::onWhite(0, 255), 0);
    EXPECT_EQ(pixspool::onWhite(200, 255), 200);
    EXPECT_EQ(pixspool::onWhite(0, 128), 127);
}

TEST(PaperSettingsTest, AStoredBlockMustAccountForItsLength)
{
    const DevMode mode = DevMode::withDriverBytes({7, 8});
    // The copy spans the whole block, driver bytes included, so reading it back must give an equal
    // block. One byte more no longer fits the lengths the block records, and an empty buffer holds
    // no block.
    std::vector<std::uint8_t> bytes(mode.data(), mode.data() + mode.blockSize());
    EXPECT_EQ(DevMode::fromStoredBytes(bytes), mode);
    bytes.push_back(0);
    EXPECT_EQ(DevMode::fromStoredBytes(bytes), std::nullopt);
    EXPECT_EQ(DevMode::fromStoredBytes({}), std::nullopt);
}

} // namespace
