#pragma once
// The paper and copies of a device mode: what a job sets, what the capabilities correct or fill
// in, and the label's area in device pixels. Shared by every backend.

#include "DevMode.h"
#include "PixspoolTypes.h"

#include <optional>

namespace pixspool {

// Copies always (the field marked as set); the paper only when both length and width are given
// (tenths of a millimetre), as a user-defined size.
void applyJobSettings(DevMode &mode, int copies, std::optional<int> paperLength, std::optional<int> paperWidth);

// A predefined paper takes the width and length of the printer's table for its id; a size the
// user typed, or an id the table lacks, stays. True when the block changed.
bool correctPaperSize(DevMode &mode, const PaperTable &papers);

// A block that carries no paper width or length (a driver's defaults name the paper by id only)
// takes them from the table for its id. True when the block has a paper size afterwards.
bool fillPaperSize(DevMode &mode, const PaperTable &papers);

struct LabelArea
{
    int cx = 0;
    int cy = 0;
};

// The paper of the block in device pixels at the given resolutions, truncated.
LabelArea labelArea(const DevMode &mode, int dotsPerInchX, int dotsPerInchY);

// The resolution the block asks for: dmPrintQuality across and dmYResolution along, each only
// with its field bit set. A negative dmPrintQuality names a quality (draft, high), not a resolution;
// without dmYResolution the resolution along is the one across. Nothing without a resolution
// across; the colour is left unset.
std::optional<PrintResolution> resolutionOf(const DevMode &mode);

// One pixel of a page image laid on white paper: what the alpha leaves uncovered is white.
inline std::uint8_t onWhite(std::uint8_t channel, std::uint8_t alpha)
{
    return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha) + 127) / 255);
}

} // namespace pixspool
