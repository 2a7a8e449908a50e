/*
 * Reads a CUPS printer's media, resolutions and colour ability, and writes choices among them into
 * a DevMode. The ids, names, sizes and labels of the media run in step, so one index means the
 * same medium in each. The with... functions record a choice twice, as a CUPS option and as
 * DevMode fields, and the two have to agree; defaults() chains them to build the starting block.
 * mediaOption goes the other way, from the fields back to a media name.
 */
#include "CupsCapabilities.h"

#include "CupsConnection.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pixspool {
namespace {

// CUPS sizes are in hundredths of a millimetre.
int tenthsOf(int hundredths)
{
    // Rounds to the nearest: 2997 becomes 300 and 2994 becomes 299.
    return (hundredths + 5) / 10;
}

bool startsWith(const char *text, const char *prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The named media as the printer lists them in "media-supported" (the names its "media" option
// takes), and the range of custom sizes listed there as "custom_min_..." and "custom_max_...".
void readMedia(const CupsPrinter &printer, CupsCapabilities &capabilities)
{
    ipp_attribute_t *supported = cupsFindDestSupported(printer.http(), printer.dest(), printer.info(), "media");
    // A printer that lists no media gives a null attribute, and the lists stay empty.
    for (int index = 0; supported != nullptr && index < ippGetCount(supported); ++index) {
        const char *name = ippGetString(supported, index, nullptr);
        if (name == nullptr)
            continue;
        if (startsWith(name, "custom_min_") || startsWith(name, "custom_max_")) {
            // These entries are limits and not papers to choose, so they set the range and never
            // join the lists. A name that cannot be parsed leaves the range as it was.
            if (const pwg_media_t *range = pwgMediaForPWG(name))
                (startsWith(name, "custom_min_")
                     ? capabilities.customMinimum
                     : capabilities.customMaximum) = {tenthsOf(range->width), tenthsOf(range->length)};
            continue;
        }
        // A media name tells its own size; looking it up by name may match a neighbouring size.
        const pwg_media_t *media = pwgMediaForPWG(name);
        // A name that tells no size is left out, so every listed medium has a width and a length.
        if (media == nullptr || media->width <= 0 || media->length <= 0)
            continue;
        cups_size_t size{};
        std::snprintf(size.media, sizeof size.media, "%s", name);
        size.width = media->width;
        size.length = media->length;
        const char *label = cupsLocalizeDestMedia(printer.http(), printer.dest(), printer.info(),
                                                  CUPS_MEDIA_FLAGS_DEFAULT, &size);
        // The id comes from the position the medium is about to take, so it is made before the
        // name is appended: after two accepted media the next gets idOfIndex(2). Skipped entries
        // use up no position.
        capabilities.papers.ids.push_back(CupsCapabilities::idOfIndex(static_cast<int>(capabilities.papers.names.size())));
        capabilities.papers.names.emplace_back(name);
        capabilities.papers.sizes.push_back({tenthsOf(size.width), tenthsOf(size.length)});
        capabilities.mediaLabels.emplace_back(label != nullptr ? label : name);
    }
    if (ipp_attribute_t *chosen = cupsFindDestDefault(printer.http(), printer.dest(), printer.info(), "media")) {
        const auto &names = capabilities.papers.names;
        const char *name = ippGetString(chosen, 0, nullptr);
        // A default that is not among the named media, such as a custom size, leaves defaultMedia
        // untouched.
        const auto found = std::find(names.begin(), names.end(), std::string(name != nullptr ? name : ""));
        if (found != names.end())
            capabilities.defaultMedia = static_cast<int>(found - names.begin());
    }
}

void readResolutions(const CupsPrinter &printer, CupsCapabilities &capabilities)
{
    // Only the horizontal value is kept. Dots per centimetre are converted and rounded: 118 gives
    // 299.72 and so 300.
    const auto dotsPerInch = [](ipp_attribute_t *attribute, int index) {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int x = ippGetResolution(attribute, index, &y, &units);
        return units == IPP_RES_PER_CM ? static_cast<int>(x * 2.54 + 0.5) : x;
    };
    if (ipp_attribute_t *supported = cupsFindDestSupported(printer.http(), printer.dest(), printer.info(),
                                                           "printer-resolution"))
        for (int index = 0; index < ippGetCount(supported); ++index)
            capabilities.resolutions.push_back(dotsPerInch(supported, index));
    if (ipp_attribute_t *chosen = cupsFindDestDefault(printer.http(), printer.dest(), printer.info(),
                                                      "printer-resolution"))
        capabilities.defaultResolution = dotsPerInch(chosen, 0);
}

// The printer type the scheduler reports with the printer carries its colour bit.
bool printsColour(const CupsPrinter &printer)
{
    const char *type = cupsGetOption("printer-type", printer.dest()->num_options, printer.dest()->options);
    // The option is a decimal number made of bit flags; a printer without it counts as one that
    // does not print colour.
    return type != nullptr && (std::strtoul(type, nullptr, 10) & CUPS_PRINTER_COLOR) != 0;
}

} // namespace

CupsCapabilities CupsCapabilities::of(const CupsPrinter &printer)
{
    CupsCapabilities capabilities;
    // Has to come first, because the reads below use the printer's destination without testing it.
    if (!printer.exists())
        return capabilities;
    readMedia(printer, capabilities);
    readResolutions(printer, capabilities);
    capabilities.colour = printsColour(printer);
    return capabilities;
}

std::optional<DcPaperSize> CupsCapabilities::largestPaper() const
{
    // Without a custom range no limit is stated, and PrinterUtil::printRaster then refuses no
    // label for its size.
    if (!customRange())
        return std::nullopt;
    DcPaperSize largest = customMaximum;
    // Width and length are raised separately, so the result may be a size no single medium has: a
    // custom maximum of 1040 by 3000 and a named 2100 by 2970 give 2100 by 3000.
    for (const DcPaperSize &named : papers.sizes) {
        largest.cx = std::max(largest.cx, named.cx);
        largest.cy = std::max(largest.cy, named.cy);
    }
    return largest;
}

DevMode CupsCapabilities::defaults() const
{
    DevMode mode = DevMode::withDriverBytes({});
    mode.setDmFields(DevMode::fieldCopies);
    mode.setDmCopies(1);
    // Index 0 is a real medium, so only a negative index means that there is no default.
    if (defaultMedia >= 0)
        mode = withMedia(mode, *this, defaultMedia);
    if (defaultResolution > 0)
        mode = withResolution(mode, defaultResolution);
    return mode;
}

std::string CupsCapabilities::mediaOption(const DevMode &mode) const
{
    const auto &ids = papers.ids;
    const auto found = std::find(ids.begin(), ids.end(), mode.dmPaperSize());
    // A listed id wins over the width and length in the block. An id this printer does not list
    // falls through to the custom size, and a block with neither gives an empty name.
    if (mode.dmPaperSize() != DevMode::paperUser && found != ids.end())
        return papers.names[static_cast<std::size_t>(found - ids.begin())];
    if (mode.dmPaperWidth() > 0 && mode.dmPaperLength() > 0)
        return customMediaName(mode.dmPaperWidth(), mode.dmPaperLength());
    return {};
}

DevMode withMedia(const DevMode &mode, const CupsCapabilities &capabilities, int index)
{
    const auto position = static_cast<std::size_t>(index);
    CupsOptionList options = cupsOptionsOf(mode);
    // at() throws std::out_of_range for an index outside the list, a negative one included, since
    // the cast makes it huge; the caller's block is left as it was.
    setOption(options, "media", capabilities.papers.names.at(position));
    DevMode result = withCupsOptions(mode, options);
    // The flags are added to those already set, so earlier choices such as the copies stay valid.
    result.setDmFields(result.dmFields() | DevMode::fieldPaperSize | DevMode::fieldPaperLength | DevMode::fieldPaperWidth);
    result.setDmPaperSize(capabilities.papers.ids.at(position));
    result.setDmPaperWidth(capabilities.papers.sizes.at(position).cx);
    result.setDmPaperLength(capabilities.papers.sizes.at(position).cy);
    return result;
}

DevMode withCustomSize(const DevMode &mode, int widthTenths, int lengthTenths)
{
    CupsOptionList options = cupsOptionsOf(mode);
    setOption(options, "media", customMediaName(widthTenths, lengthTenths));
    DevMode result = withCupsOptions(mode, options);
    // The paper size flag is cleared and the id becomes paperUser, so that mediaOption uses the
    // width and length even if the block named a medium before.
    result.setDmFields((result.dmFields() | DevMode::fieldPaperLength | DevMode::fieldPaperWidth)
                       & ~DevMode::fieldPaperSize);
    result.setDmPaperSize(DevMode::paperUser);
    result.setDmPaperWidth(widthTenths);
    result.setDmPaperLength(lengthTenths);
    return result;
}

DevMode withResolution(const DevMode &mode, int dotsPerInch)
{
    CupsOptionList options = cupsOptionsOf(mode);
    // For 300 the option reads 300dpi, and the two fields below both hold 300: one value serves
    // both directions.
    setOption(options, "printer-resolution", std::to_string(dotsPerInch) + "dpi");
    DevMode result = withCupsOptions(mode, options);
    result.setDmFields(result.dmFields() | DevMode::fieldPrintQuality | DevMode::fieldYResolution);
    result.setDmPrintQuality(dotsPerInch);
    result.setDmYResolution(dotsPerInch);
    return result;
}

} // namespace pixspool
