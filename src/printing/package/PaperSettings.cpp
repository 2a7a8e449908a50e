/*
 * Edits the paper and copies held in a device mode, and derives a pixel area and a resolution from
 * it. correctPaperSize and fillPaperSize share one table lookup by paper id: the first overwrites
 * a size that differs, the second only supplies one that is missing. labelArea takes width and
 * length as they stand, so a block that names its paper by id alone has to pass through
 * fillPaperSize first.
 */
#include "PaperSettings.h"

#include <algorithm>
#include <iterator>

namespace pixspool {
namespace {

std::optional<DcPaperSize> sizeOf(const PaperTable &papers, int id)
{
    const auto found = std::find(papers.ids.begin(), papers.ids.end(), id);
    if (found == papers.ids.end())
        return std::nullopt;
    const auto position = static_cast<std::size_t>(std::distance(papers.ids.begin(), found));
    // The lists can differ in length, so the position is checked before it indexes sizes: with
    // three ids and two sizes, the third id gives nothing.
    if (position >= papers.names.size() || position >= papers.sizes.size())
        return std::nullopt;
    return papers.sizes[position];
}

} // namespace

void applyJobSettings(DevMode &mode, int copies, std::optional<int> paperLength, std::optional<int> paperWidth)
{
    // A driver reads dmCopies only with its field bit set: without it the copies would be lost.
    mode.setDmCopies(copies);
    mode.setDmFields(mode.dmFields() | DevMode::fieldCopies);
    if (paperLength && paperWidth) {
        // The paper size bit goes out as the length and width bits come in, so the fields mark the
        // measures and not a predefined id as set.
        mode.setDmFields((mode.dmFields() | DevMode::fieldPaperLength | DevMode::fieldPaperWidth)
                         & ~DevMode::fieldPaperSize);
        mode.setDmPaperSize(DevMode::paperUser);
        mode.setDmPaperWidth(*paperWidth);
        mode.setDmPaperLength(*paperLength);
    }
}

bool correctPaperSize(DevMode &mode, const PaperTable &papers)
{
    if (mode.dmPaperSize() == DevMode::paperUser)
        return false;
    const std::optional<DcPaperSize> size = sizeOf(papers, mode.dmPaperSize());
    if (!size)
        return false;
    bool changed = false;
    if (mode.dmPaperWidth() != size->cx) {
        mode.setDmPaperWidth(size->cx);
        changed = true;
    }
    if (mode.dmPaperLength() != size->cy) {
        mode.setDmPaperLength(size->cy);
        changed = true;
    }
    return changed;
}

bool fillPaperSize(DevMode &mode, const PaperTable &papers)
{
    if (mode.dmPaperWidth() > 0 && mode.dmPaperLength() > 0)
        return true;
    const std::optional<DcPaperSize> size = sizeOf(papers, mode.dmPaperSize());
    // An entry without a positive width and length is refused before the block is touched, so
    // false leaves the block unchanged.
    if (!size || size->cx <= 0 || size->cy <= 0)
        return false;
    mode.setDmPaperWidth(size->cx);
    mode.setDmPaperLength(size->cy);
    return true;
}

LabelArea labelArea(const DevMode &mode, int dotsPerInchX, int dotsPerInchY)
{
    // Dots per millimetre; the division by 10 below accounts for tenths. At 203 dpi this is about
    // 7.992, so a width of 1000 tenths gives 799.2, cut to 799.
    const double acrossPerMm = dotsPerInchX * 10 / 254.0;
    const double alongPerMm = dotsPerInchY * 10 / 254.0;
    return {static_cast<int>(mode.dmPaperWidth() * acrossPerMm / 10),
            static_cast<int>(mode.dmPaperLength() * alongPerMm / 10)};
}

std::optional<PrintResolution> resolutionOf(const DevMode &mode)
{
    const std::uint32_t fields = mode.dmFields();
    if ((fields & DevMode::fieldPrintQuality) == 0 || mode.dmPrintQuality() <= 0)
        return std::nullopt;
    const bool along = (fields & DevMode::fieldYResolution) != 0 && mode.dmYResolution() > 0;
    return PrintResolution{mode.dmPrintQuality(), along ? mode.dmYResolution() : mode.dmPrintQuality()};
}

} // namespace pixspool
