#pragma once
// What a CUPS printer offers for labels: its named media with their sizes, whether it takes
// custom sizes, its resolutions, whether it prints colour; and the edits of a preferences block
// that its dialog makes.

#include "CupsOptions.h"
#include "DevMode.h"
#include "PixspoolTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace pixspool {

class CupsPrinter;

struct CupsCapabilities
{
    // Names are the media names the printer takes in the "media" option; ids count from the
    // first id after the user-defined one, in the printer's order.
    PaperTable papers;
    // The names as the printer describes them to people.
    std::vector<std::string> mediaLabels;
    int defaultMedia = -1;
    // Custom sizes in tenths of a millimetre; none when the minimum is 0.
    DcPaperSize customMinimum;
    DcPaperSize customMaximum;
    // Dots per inch across.
    std::vector<int> resolutions;
    int defaultResolution = 0;
    // What the scheduler says of the printer: a queue without a description of its own prints
    // black and white.
    bool colour = false;

    static CupsCapabilities of(const CupsPrinter &printer);
    static int idOfIndex(int index) { return DevMode::paperUser + 1 + index; }

    // True when the printer states the range of custom sizes it takes.
    bool customRange() const { return customMinimum.cx > 0 && customMaximum.cx >= customMinimum.cx; }
    // The widest and the longest paper the printer takes: the top of its custom range, or further
    // where a named medium goes further; nothing when it states no custom range (it then takes its
    // named media alone, and any size may be one of them).
    std::optional<DcPaperSize> largestPaper() const;

    // The printer's defaults: its default media and resolution, one copy, no options of the user.
    DevMode defaults() const;
    // The paper of the block as a media option: the named media of its id, else its size.
    std::string mediaOption(const DevMode &mode) const;
};

// Edits of a preferences block: each keeps the fixed part and the options consistent.
DevMode withMedia(const DevMode &mode, const CupsCapabilities &capabilities, int index);
DevMode withCustomSize(const DevMode &mode, int widthTenths, int lengthTenths);
DevMode withResolution(const DevMode &mode, int dotsPerInch);

} // namespace pixspool
