/*
 * Maps a printer name and a folder to a preferences file, and reads or replaces that file. An
 * empty folder yields an empty path, which both reading and writing turn down before touching the
 * disk. Reading leaves the check of the block to DevMode::fromStoredBytes.
 */
#include "PreferencesFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace pixspool {

std::string stdSavedPrinterName(const std::string &printerName)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string saved;
    for (const char c : printerName) {
        // Where char is signed, a byte such as 0xC3 would be negative, and shifting it would index
        // outside the digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x10)
            saved += digits[byte >> 4];
        saved += digits[byte & 0xF];
    }
    return saved;
}

std::filesystem::path pathFromUtf8(const std::string &text)
{
    // A char8_t string makes the path read the text as UTF-8 instead of the platform's narrow
    // encoding.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::filesystem::path printFilePath(const std::string &savedPrinterName, const std::filesystem::path &folder)
{
    if (folder.empty())
        return {};
    return folder / "pixspool" / (savedPrinterName + ".bin");
}

std::optional<DevMode> readPreferencesFile(const std::filesystem::path &path)
{
    if (path.empty())
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return DevMode::fromStoredBytes(bytes);
}

std::optional<std::string> writePreferencesFile(const std::filesystem::path &path, const DevMode &mode)
{
    if (path.empty())
        return std::string("no preferences folder");
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        return "cannot create " + path.parent_path().string() + ": " + error.message();
    std::filesystem::path temporary = path;
    // The temporary file sits beside its target so that the rename stays within one folder, and
    // the random suffix keeps concurrent writers apart.
    temporary += ".tmp" + std::to_string(std::random_device()());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(mode.data()),
                  static_cast<std::streamsize>(std::min(mode.blockSize(), mode.bytes().size())));
        // Closing flushes the buffered bytes, so the check below also catches a failure that shows
        // up only then, as well as a failed open or write.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return "cannot write " + temporary.string();
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        // The message is built before the clean-up, because remove reuses the same error code and
        // would overwrite the reason.
        const std::string message = "cannot replace " + path.string() + ": " + error.message();
        std::filesystem::remove(temporary, error);
        return message;
    }
    return std::nullopt;
}

} // namespace pixspool
