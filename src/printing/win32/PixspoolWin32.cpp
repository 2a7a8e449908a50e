/*
 * Loads printer settings and prints page images through winspool and a GDI printer context.
 * Settings travel as a DevMode block, taken from the saved preferences file first and from the
 * driver's defaults when that gives nothing. Printing adjusts the block, creates the device
 * context from it and draws one image per page. The state kept between calls is m_current, which a
 * confirmed dialog or a load with overrideStatic replaces and printing leaves alone. Strings are
 * UTF-8 outside and UTF-16 towards Windows, with wide and narrow at the border.
 */
#include "PixspoolWin32.h"

#include "PageBitmap.h"
#include "PaperSettings.h"
#include "PreferencesFiles.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace pixspool {
namespace {

std::wstring wide(const std::string &text)
{
    // MultiByteToWideChar fails on a length of zero, so empty text is answered here.
    if (text.empty())
        return {};
    // The size is passed explicitly, so no terminator is counted: "é" is two bytes in and one unit
    // out. The second call fills exactly that many units.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), length);
    return result;
}

std::string narrow(const wchar_t *text)
{
    // With -1 the count includes the terminator: "A4" gives 3 and the result is cut back to 2. A
    // count of 1 means empty text and 0 a failed conversion; both return an empty string.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return {};
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), length, nullptr, nullptr);
    result.resize(static_cast<std::size_t>(length - 1));
    return result;
}

// Call this straight after the failing function, because a later Win32 call may replace the
// thread's last error. The number follows `what` directly, so the text brings its own separator.
void diagnostic(const char *what)
{
    std::fprintf(stderr, "%s%lu\n", what, GetLastError());
}

// An open printer handle, closed on every path.
class PrinterHandle
{
public:
    PrinterHandle(const std::wstring &name, PRINTER_DEFAULTSW *defaults)
    {
        // A failed open leaves null, which callers test through get() and the destructor skips.
        if (!OpenPrinterW(const_cast<LPWSTR>(name.c_str()), &m_handle, defaults))
            m_handle = nullptr;
    }
    ~PrinterHandle()
    {
        if (m_handle != nullptr)
            ClosePrinter(m_handle);
    }
    // A copy would close the same handle a second time.
    PrinterHandle(const PrinterHandle &) = delete;
    PrinterHandle &operator=(const PrinterHandle &) = delete;
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle = nullptr;
};

// The driver's default device mode of the printer; nothing when there is no such printer.
std::optional<DevMode> driverDefaults(const std::string &printer)
{
    const std::wstring name = wide(printer);
    const PrinterHandle handle(name, nullptr);
    if (handle.get() == nullptr)
        return std::nullopt;
    // With mode 0 the driver answers how many bytes its block needs. That can exceed
    // sizeof(DEVMODEW), since the driver's private data follows the public part, hence a byte
    // buffer of the answered size.
    const LONG size = DocumentPropertiesW(nullptr, handle.get(), const_cast<LPWSTR>(name.c_str()), nullptr, nullptr, 0);
    if (size <= 0)
        return std::nullopt;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(size), 0);
    if (DocumentPropertiesW(nullptr, handle.get(), const_cast<LPWSTR>(name.c_str()),
                            reinterpret_cast<DEVMODEW *>(buffer.data()), nullptr, DM_OUT_BUFFER)
        != IDOK)
        return std::nullopt;
    return DevMode::fromBytes(buffer.data(), buffer.size());
}

// The printer device context of one job: deleted on every path, the document aborted unless it
// ended.
class JobContext
{
public:
    JobContext(const std::wstring &name, const DevMode &mode)
        : m_dc(CreateDCW(L"WINSPOOL", name.c_str(), nullptr, reinterpret_cast<const DEVMODEW *>(mode.data())))
    {}
    ~JobContext()
    {
        // Aborting needs a live context, so it comes before DeleteDC. A return from the middle of
        // a job relies on this to drop the unfinished document.
        if (m_started)
            AbortDoc(m_dc);
        if (m_dc != nullptr)
            DeleteDC(m_dc);
    }
    JobContext(const JobContext &) = delete;
    JobContext &operator=(const JobContext &) = delete;

    HDC dc() const { return m_dc; }
    bool start(const DOCINFOW &info)
    {
        // StartDocW answers a job number above zero on success; after a failure there is no
        // document for the destructor to abort.
        m_started = StartDocW(m_dc, &info) > 0;
        return m_started;
    }
    bool end()
    {
        // If EndDoc fails, m_started stays true and the destructor aborts the document.
        const bool ended = EndDoc(m_dc) > 0;
        m_started = !ended;
        return ended;
    }

private:
    HDC m_dc;
    bool m_started = false;
};

// One page: the image drawn over the label area.
bool drawPage(HDC dc, const PImage &image, int left, const LabelArea &area)
{
    // Tested before StartPage, so an image without all its rows opens no page and drawPageImage
    // does not read past its pixels.
    if (!holdsItsRows(image)) {
        std::fprintf(stderr, "print: a page image of %dx%d has %zu bytes\n", image.width, image.height,
                     image.pixels.size());
        return false;
    }
    if (StartPage(dc) <= 0) {
        diagnostic("StartPage failed with error: ");
        return false;
    }
    drawPageImage(dc, image, RECT{left, 0, left + area.cx, area.cy});
    if (EndPage(dc) <= 0) {
        diagnostic("EndPage failed with error: ");
        return false;
    }
    return true;
}

} // namespace

std::vector<std::string> PixspoolWin32::printers()
{
    constexpr DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0, returned = 0;
    // The call without a buffer fails but sets `needed` to the bytes required. It stays 0 when
    // there is nothing to list.
    EnumPrintersW(flags, nullptr, 2, nullptr, 0, &needed, &returned);
    std::vector<BYTE> buffer(needed);
    if (needed == 0 || !EnumPrintersW(flags, nullptr, 2, buffer.data(), needed, &needed, &returned))
        return {};
    std::vector<std::string> names;
    // The records point at strings stored further on in the same buffer, so the names are copied
    // out before it is released.
    const auto *records = reinterpret_cast<const PRINTER_INFO_2W *>(buffer.data());
    for (DWORD index = 0; index < returned; ++index)
        names.push_back(narrow(records[index].pPrinterName));
    return names;
}

std::optional<std::string> PixspoolWin32::defaultPrinter()
{
    wchar_t name[260] = {};
    // Counted in characters, including the terminator, not in bytes.
    DWORD size = 260;
    if (!GetDefaultPrinterW(name, &size)) {
        diagnostic("Failed to get default printer. Error code: ");
        return std::nullopt;
    }
    return narrow(name);
}

std::optional<DevMode> PixspoolWin32::loadPreferences(const std::string &printer, const std::string &folder,
                                                      bool overrideStatic)
{
    // A saved file wins over the driver, which is not asked at all when the file gives a block.
    std::optional<DevMode> mode = readPreferencesFile(
        pixspool::printFilePath(stdSavedPrinterName(printer), pathFromUtf8(folder)));
    if (!mode)
        mode = driverDefaults(printer);
    // When neither source gives a block, m_current keeps its earlier value.
    if (mode && overrideStatic)
        m_current = mode;
    return mode;
}

std::optional<PrintResolution> PixspoolWin32::printResolution(const std::string &printer, const std::string &folder)
{
    // Asked first even if a file was saved: a printer the driver cannot describe has no
    // resolution, whatever its file says.
    const std::optional<DevMode> defaults = driverDefaults(printer);
    if (!defaults)
        return std::nullopt;
    const std::optional<DevMode> saved = readPreferencesFile(
        pixspool::printFilePath(stdSavedPrinterName(printer), pathFromUtf8(folder)));
    // A saved block that states no resolution falls through to the driver's defaults.
    std::optional<PrintResolution> resolution = saved ? resolutionOf(*saved) : std::nullopt;
    if (!resolution)
        resolution = resolutionOf(*defaults);
    const std::wstring name = wide(printer);
    if (!resolution) {
        // A driver that names a quality instead of a resolution tells its resolution through a
        // device context on the same settings.
        const DevMode &mode = saved ? *saved : *defaults;
        if (HDC dc = CreateDCW(L"WINSPOOL", name.c_str(), nullptr, reinterpret_cast<const DEVMODEW *>(mode.data()))) {
            const int across = GetDeviceCaps(dc, LOGPIXELSX);
            const int along = GetDeviceCaps(dc, LOGPIXELSY);
            DeleteDC(dc);
            if (across > 0 && along > 0)
                resolution = PrintResolution{across, along};
        }
    }
    // DC_COLORDEVICE answers 1 for a colour printer; 0 and the error value -1 both count as not
    // colour.
    if (resolution)
        resolution->colour = DeviceCapabilitiesW(name.c_str(), nullptr, DC_COLORDEVICE, nullptr, nullptr) == 1;
    return resolution;
}

void PixspoolWin32::preferences(const std::string &printer, const std::string &folder, std::function<void()> closed)
{
    // This also makes the loaded block current, so cancelling the dialog leaves m_current at the
    // loaded settings.
    const std::optional<DevMode> input = loadPreferences(printer, folder, true);
    const std::wstring name = wide(printer);
    PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ACCESS_USE};
    const PrinterHandle handle(name, &access);
    if (input && handle.get() != nullptr) {
        const LONG size = DocumentPropertiesW(nullptr, handle.get(), const_cast<LPWSTR>(name.c_str()), nullptr, nullptr,
                                              0);
        if (size > 0) {
            std::vector<std::uint8_t> output(static_cast<std::size_t>(size), 0);
            // The driver reads as many bytes as the block's own sizes say.
            DevMode in = *input;
            // DM_IN_BUFFER starts the dialog from `in`, DM_IN_PROMPT shows it and DM_OUT_BUFFER
            // writes the choice to `output`. The two blocks are separate because the input may
            // come from a file and differ in size from what the driver writes.
            const LONG answer = DocumentPropertiesW(nullptr, handle.get(), const_cast<LPWSTR>(name.c_str()),
                                                    reinterpret_cast<DEVMODEW *>(output.data()),
                                                    reinterpret_cast<DEVMODEW *>(in.data()),
                                                    DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER);
            if (answer == IDOK) {
                DevMode confirmed = DevMode::fromBytes(output.data(), output.size());
                // The paper size is corrected before the block is kept or saved, so m_current and
                // the file receive the same settings.
                correctPaperSize(printer, confirmed);
                m_current = confirmed;
                // A failed save is only reported; the confirmed settings stay current in memory.
                if (const std::optional<std::string> error = savePreferences(printer, confirmed, folder))
                    std::fprintf(stderr, "Exception: %s\n", error->c_str());
            }
        }
    }
    // Reached on every ordinary path, including a missing printer and a cancelled dialog, so a
    // waiting caller is released. `closed` must hold a function: calling an empty one throws.
    closed();
}

PaperTable PixspoolWin32::paperTable(const std::string &printer)
{
    const std::wstring name = wide(printer);
    PaperTable papers;
    const int count = DeviceCapabilitiesW(name.c_str(), nullptr, DC_PAPERNAMES, nullptr, nullptr);
    if (count <= 0) {
        std::fprintf(stderr, "Not found any paper size for this printer: %s\n", printer.c_str());
        return papers;
    }
    // Asks for the number of entries, then fetches them into a zeroed buffer of entries times
    // bytesEach. No entries or a failed fetch gives an empty buffer, which the loops below simply
    // skip.
    const auto query = [&name](WORD capability, std::size_t bytesEach) {
        const int entries = DeviceCapabilitiesW(name.c_str(), nullptr, capability, nullptr, nullptr);
        std::vector<std::uint8_t> buffer(entries > 0 ? static_cast<std::size_t>(entries) * bytesEach : 0, 0);
        if (entries <= 0
            || DeviceCapabilitiesW(name.c_str(), nullptr, capability, reinterpret_cast<LPWSTR>(buffer.data()), nullptr)
                   < 0)
            buffer.clear();
        return buffer;
    };
    // Each name fills a fixed slot of 64 units, 128 bytes in UTF-16, so three papers start at
    // bytes 0, 128 and 256.
    constexpr std::size_t nameUnits = 64;
    const std::vector<std::uint8_t> names = query(DC_PAPERNAMES, nameUnits * sizeof(wchar_t));
    for (std::size_t at = 0; at + nameUnits * sizeof(wchar_t) <= names.size(); at += nameUnits * sizeof(wchar_t)) {
        // A name of all 64 units has no terminator in its slot; the extra zeroed unit supplies one
        // for narrow.
        wchar_t slot[nameUnits + 1] = {};
        std::memcpy(slot, names.data() + at, nameUnits * sizeof(wchar_t));
        papers.names.push_back(narrow(slot));
    }
    // Names, ids and sizes are matched by index, so each list keeps the driver's order.
    const std::vector<std::uint8_t> ids = query(DC_PAPERS, sizeof(WORD));
    for (std::size_t at = 0; at + sizeof(WORD) <= ids.size(); at += sizeof(WORD)) {
        WORD id = 0;
        std::memcpy(&id, ids.data() + at, sizeof id);
        papers.ids.push_back(id);
    }
    const std::vector<std::uint8_t> sizes = query(DC_PAPERSIZE, sizeof(POINT));
    for (std::size_t at = 0; at + sizeof(POINT) <= sizes.size(); at += sizeof(POINT)) {
        POINT size{};
        std::memcpy(&size, sizes.data() + at, sizeof size);
        papers.sizes.push_back({static_cast<int>(size.x), static_cast<int>(size.y)});
    }
    return papers;
}

bool PixspoolWin32::printPages(const std::string &printer, const PageSource &next, const std::string &folder,
                               int copies, std::optional<int> paperLength, std::optional<int> paperWidth)
{
    std::optional<DevMode> mode = loadPreferences(printer, folder, false);
    // The first page is fetched before any printer work, so a source without pages returns false
    // and starts no document.
    const PImage *page = next();
    if (!mode || page == nullptr)
        return false;
    // The block must be complete before JobContext is built, because the device context takes its
    // settings at creation.
    applyJobSettings(*mode, copies, paperLength, paperWidth);
    if (!fillPaperSize(*mode, paperTable(printer))) {
        std::fprintf(stderr, "print: no paper size for %s\n", printer.c_str());
        return false;
    }
    JobContext job(wide(printer), *mode);
    if (job.dc() == nullptr) {
        diagnostic("CreateDC failed with error: ");
        return false;
    }
    // The context's origin is the left edge of the printable area, this many dots in from the
    // paper's edge. Drawing from -offsetX starts at the paper itself: an offset of 24 and a width
    // of 400 give a rectangle from -24 to 376.
    const int offsetX = GetDeviceCaps(job.dc(), PHYSICALOFFSETX);
    const LabelArea area = labelArea(*mode, GetDeviceCaps(job.dc(), LOGPIXELSX), GetDeviceCaps(job.dc(), LOGPIXELSY));
    // The extents take effect only in a mode that allows them, so the mode is set first. Equal
    // window and viewport extents make one logical unit one device dot.
    SetMapMode(job.dc(), MM_ANISOTROPIC);
    SetWindowExtEx(job.dc(), area.cx, area.cy, nullptr);
    SetViewportExtEx(job.dc(), area.cx, area.cy, nullptr);
    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = L"Document";
    if (!job.start(info)) {
        diagnostic("StartDoc failed with error: ");
        return false;
    }
    // Each page is drawn before the next is requested. A failed page returns at once, and the
    // destructor of `job` aborts the whole document.
    for (; page != nullptr; page = next())
        if (!drawPage(job.dc(), *page, -offsetX, area))
            return false;
    if (!job.end()) {
        diagnostic("EndDoc failed with error: ");
        return false;
    }
    return true;
}

} // namespace pixspool
