#pragma once
// Where a printer's preferences are kept, and reading and writing them: one file per printer,
// "<folder>/pixspool/<saved printer name>.bin", holding the device mode block and nothing else.
// There is no fallback folder: without the application's own folder nothing is read or written,
// so preferences never land where other users could read or plant them.

#include "DevMode.h"

#include <filesystem>
#include <optional>
#include <string>

namespace pixspool {

// The UTF-8 bytes of the name as lower-case hexadecimal, each byte without a leading zero ("A4"
// gives "4134", a tab gives "9").
std::string stdSavedPrinterName(const std::string &printerName);

// The folder given as UTF-8 text.
std::filesystem::path pathFromUtf8(const std::string &text);

// Empty when the folder is.
std::filesystem::path printFilePath(const std::string &savedPrinterName, const std::filesystem::path &folder);

// The stored block, or nothing when there is no file or its sizes disagree with its length.
std::optional<DevMode> readPreferencesFile(const std::filesystem::path &path);

// Writes the block's own bytes through a temporary file renamed over the old one, so a failure
// leaves the previous file whole. The error text, or nothing on success.
std::optional<std::string> writePreferencesFile(const std::filesystem::path &path, const DevMode &mode);

} // namespace pixspool
