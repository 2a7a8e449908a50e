/*
 * Turns the driver bytes of a DevMode into a list of name and value pairs and back, and edits that
 * list in between. A caller reads the list, looks up or sets options, then builds a new block from
 * it; the block passed in is never changed. Order and repeated names survive the round trip.
 */
#include "CupsOptions.h"

#include <algorithm>

namespace pixspool {
namespace {

// Whole-number division keeps the text exact and drops a zero fraction: 505 gives "50.5", 400
// gives "40".
std::string tenthsText(int tenths)
{
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text.append(1, '.').append(std::to_string(tenths % 10));
    return text;
}

} // namespace

CupsOptionList cupsOptionsOf(const DevMode &mode)
{
    const std::vector<std::uint8_t> bytes = mode.driverBytes();
    CupsOptionList options;
    std::string entry;
    for (const std::uint8_t byte : bytes) {
        if (byte != 0) {
            entry += static_cast<char>(byte);
            continue;
        }
        // Split at the first '=', so a value may hold more of them. Text without '=' or with an
        // empty name is skipped, as are last bytes that no NUL ends.
        if (const auto equals = entry.find('='); equals != std::string::npos && equals > 0)
            options.emplace_back(entry.substr(0, equals), entry.substr(equals + 1));
        entry.clear();
    }
    return options;
}

DevMode withCupsOptions(const DevMode &mode, const CupsOptionList &options)
{
    std::vector<std::uint8_t> extra;
    for (const auto &[name, value] : options) {
        extra.insert(extra.end(), name.begin(), name.end());
        extra.push_back('=');
        extra.insert(extra.end(), value.begin(), value.end());
        extra.push_back(0);
    }
    DevMode result = DevMode::withDriverBytes(extra);
    // The fixed part stays as it was, apart from the sizes that describe the new block.
    std::copy(mode.data(), mode.data() + DevMode::sizeOffset, result.data());
    // Copying the bytes between the two ranges too would bring back the old block's sizes.
    std::copy(mode.data() + DevMode::fieldsOffset, mode.data() + DevMode::fixedSize,
              result.data() + DevMode::fieldsOffset);
    return result;
}

std::string optionValue(const CupsOptionList &options, const std::string &name)
{
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&name](const auto &option) { return option.first == name; });
    return found == options.end() ? std::string() : found->second;
}

// Only the first entry of a repeated name is changed or removed, the same one optionValue finds.
void setOption(CupsOptionList &options, const std::string &name, const std::string &value)
{
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&name](const auto &option) { return option.first == name; });
    if (value.empty()) {
        if (found != options.end())
            options.erase(found);
    } else if (found != options.end()) {
        found->second = value;
    } else {
        options.emplace_back(name, value);
    }
}

std::string customMediaName(int widthTenths, int lengthTenths)
{
    std::string name = "Custom.";
    name.append(tenthsText(widthTenths)).append(1, 'x').append(tenthsText(lengthTenths)).append("mm");
    return name;
}

} // namespace pixspool
