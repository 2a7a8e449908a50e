#include "CupsCapabilities.h"

#include "CupsConnection.h"

#include <algorithm>
#include <cstring>

namespace pixspool {
namespace {

// CUPS sizes are in hundredths of a millimetre.
int tenthsOf(int hundredths)
{
    return (hundredths + 5) / 10;
}

bool isCustomRange(const char *name)
{
    return std::strncmp(name, "custom_", 7) == 0;
}

void readCustomRange(const CupsPrinter &printer, CupsCapabilities &capabilities)
{
    cups_size_t minimum{}, maximum{};
    if (cupsGetDestMediaByName(printer.http(), printer.dest(), printer.info(), "custom_min", CUPS_MEDIA_FLAGS_DEFAULT, &minimum)
        && cupsGetDestMediaByName(printer.http(), printer.dest(), printer.info(), "custom_max", CUPS_MEDIA_FLAGS_DEFAULT, &maximum)) {
        capabilities.customMinimum = {tenthsOf(minimum.width), tenthsOf(minimum.length)};
        capabilities.customMaximum = {tenthsOf(maximum.width), tenthsOf(maximum.length)};
    }
}

void readResolutions(const CupsPrinter &printer, CupsCapabilities &capabilities)
{
    const auto dotsPerInch = [](ipp_attribute_t *attribute, int index) {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int x = ippGetResolution(attribute, index, &y, &units);
        return units == IPP_RES_PER_CM ? static_cast<int>(x * 2.54 + 0.5) : x;
    };
    if (ipp_attribute_t *supported = cupsFindDestSupported(printer.http(), printer.dest(), printer.info(), "printer-resolution"))
        for (int index = 0; index < ippGetCount(supported); ++index)
            capabilities.resolutions.push_back(dotsPerInch(supported, index));
    if (ipp_attribute_t *chosen = cupsFindDestDefault(printer.http(), printer.dest(), printer.info(), "printer-resolution"))
        capabilities.defaultResolution = dotsPerInch(chosen, 0);
}

} // namespace

CupsCapabilities CupsCapabilities::of(const CupsPrinter &printer)
{
    CupsCapabilities capabilities;
    if (!printer.exists())
        return capabilities;
    const int count = cupsGetDestMediaCount(printer.http(), printer.dest(), printer.info(), CUPS_MEDIA_FLAGS_DEFAULT);
    for (int index = 0; index < count; ++index) {
        cups_size_t size{};
        if (!cupsGetDestMediaByIndex(printer.http(), printer.dest(), printer.info(), index, CUPS_MEDIA_FLAGS_DEFAULT, &size)
            || isCustomRange(size.media))
            continue;
        const char *label = cupsLocalizeDestMedia(printer.http(), printer.dest(), printer.info(), CUPS_MEDIA_FLAGS_DEFAULT, &size);
        capabilities.papers.ids.push_back(idOfIndex(static_cast<int>(capabilities.papers.names.size())));
        capabilities.papers.names.emplace_back(size.media);
        capabilities.papers.sizes.push_back({tenthsOf(size.width), tenthsOf(size.length)});
        capabilities.mediaLabels.emplace_back(label != nullptr ? label : size.media);
    }
    cups_size_t chosen{};
    if (cupsGetDestMediaDefault(printer.http(), printer.dest(), printer.info(), CUPS_MEDIA_FLAGS_DEFAULT, &chosen)) {
        const auto &names = capabilities.papers.names;
        const auto found = std::find(names.begin(), names.end(), std::string(chosen.media));
        if (found != names.end())
            capabilities.defaultMedia = static_cast<int>(found - names.begin());
    }
    readCustomRange(printer, capabilities);
    readResolutions(printer, capabilities);
    return capabilities;
}

DevMode CupsCapabilities::defaults() const
{
    DevMode mode = DevMode::withDriverBytes({});
    mode.setDmFields(DevMode::fieldCopies);
    mode.setDmCopies(1);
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
    setOption(options, "media", capabilities.papers.names.at(position));
    DevMode result = withCupsOptions(mode, options);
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
    result.setDmFields((result.dmFields() | DevMode::fieldPaperLength | DevMode::fieldPaperWidth) & ~DevMode::fieldPaperSize);
    result.setDmPaperSize(DevMode::paperUser);
    result.setDmPaperWidth(widthTenths);
    result.setDmPaperLength(lengthTenths);
    return result;
}

DevMode withResolution(const DevMode &mode, int dotsPerInch)
{
    CupsOptionList options = cupsOptionsOf(mode);
    setOption(options, "printer-resolution", std::to_string(dotsPerInch) + "dpi");
    DevMode result = withCupsOptions(mode, options);
    result.setDmFields(result.dmFields() | DevMode::fieldPrintQuality | DevMode::fieldYResolution);
    result.setDmPrintQuality(dotsPerInch);
    result.setDmYResolution(dotsPerInch);
    return result;
}

} // namespace pixspool
