#pragma once
// The CUPS options kept in a device mode block after its fixed part (the place of a Windows
// driver's private bytes): "name=value" texts, each ended by a NUL byte.

#include "DevMode.h"

#include <string>
#include <utility>
#include <vector>

namespace pixspool {

using CupsOptionList = std::vector<std::pair<std::string, std::string>>;

CupsOptionList cupsOptionsOf(const DevMode &mode);
// The block with its fixed part kept and its options replaced.
DevMode withCupsOptions(const DevMode &mode, const CupsOptionList &options);

// The value of an option, empty when absent.
std::string optionValue(const CupsOptionList &options, const std::string &name);
// Sets or, with an empty value, removes an option.
void setOption(CupsOptionList &options, const std::string &name, const std::string &value);

// The media name of a size given in tenths of a millimetre: "Custom.40x30mm", "Custom.50.5x30mm".
std::string customMediaName(int widthTenths, int lengthTenths);

} // namespace pixspool
