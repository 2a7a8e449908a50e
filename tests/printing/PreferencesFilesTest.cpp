// The preferences files without a print system: the saved printer name, the file's place, and a
// block written and read back byte for byte in a folder whose name is not ASCII, replaced whole by
// the next save. Plain C++: the Windows build of the package runs these too.
#include "DevMode.h"
#include "Pixspool.h"
#include "PreferencesFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

using pixspool::DevMode;

// A folder of its own under the system's temporary folder, removed with what it holds.
class TemporaryFolder
{
public:
    explicit TemporaryFolder(const std::string &utf8Name)
        : m_path(std::filesystem::temp_directory_path()
                 / pixspool::pathFromUtf8(utf8Name + std::to_string(std::random_device()())))
    {
        std::filesystem::create_directories(m_path);
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    const std::filesystem::path &path() const { return m_path; }
    std::string utf8() const
    {
        const std::u8string text = m_path.u8string();
        return {text.begin(), text.end()};
    }

private:
    std::filesystem::path m_path;
};

TEST(SavedPrinterNameTest, HexadecimalWithoutLeadingZeros)
{
    const std::pair<std::string, std::string> cases[] = {
        {"A4", "4134"},
        {"HP", "4850"},
        {"\t", "9"},
        {"\x01\x23", "123"},
        {"\x12\x03", "123"},
        {"\xE6\xA0\x87", "e6a087"},
        {"", ""},
    };
    for (const auto &[name, saved] : cases)
        EXPECT_EQ(pixspool::stdSavedPrinterName(name), saved) << name;
    // Compared as paths: Windows joins the parts with its own separator.
    EXPECT_EQ(pixspool::pathFromUtf8(pixspool::Pixspool::printFilePath("4134", "/home/u/app")),
              std::filesystem::path("/home/u/app/pixspool/4134.bin"));
    EXPECT_EQ(pixspool::Pixspool::printFilePath("4134", ""), "") << "no folder, no file";
}

TEST(PreferencesFilesTest, ABlockComesBackByteForByteAndTheNextSaveReplacesItWhole)
{
    const TemporaryFolder folder("pr\xC3\xA9" "f\xC3\xA9rences \xE6\xA0\x87\xE7\xAD\xBE-");
    const std::filesystem::path file = pixspool::printFilePath(pixspool::stdSavedPrinterName("A4"), folder.path());
    EXPECT_EQ(file, folder.path() / "pixspool" / "4134.bin");
    EXPECT_EQ(pixspool::pathFromUtf8(pixspool::Pixspool::printFilePath("4134", folder.utf8())), file)
        << "the same file from the folder's UTF-8 text, as the backends name it";
    EXPECT_EQ(pixspool::readPreferencesFile(file), std::nullopt) << "no file yet";

    DevMode first = DevMode::withDriverBytes({1, 2, 3, 4});
    first.setDmPaperWidth(400);
    first.setDmPaperLength(300);
    first.setDmCopies(2);
    ASSERT_EQ(pixspool::writePreferencesFile(file, first), std::nullopt);
    EXPECT_EQ(std::filesystem::file_size(file), first.blockSize());
    EXPECT_EQ(pixspool::readPreferencesFile(file), first);

    DevMode second = DevMode::withDriverBytes({9});
    second.setDmPaperSize(DevMode::paperUser);
    ASSERT_EQ(pixspool::writePreferencesFile(file, second), std::nullopt) << "the earlier file is replaced";
    EXPECT_EQ(std::filesystem::file_size(file), second.blockSize());
    EXPECT_EQ(pixspool::readPreferencesFile(file), second);
    int files = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(file.parent_path()))
        ++files;
    EXPECT_EQ(files, 1) << "no temporary file left";
}

} // namespace
