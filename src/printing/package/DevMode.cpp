/*
 * Builds, checks and reads a printer's preferences held as one block of bytes. Numbers are put
 * together byte by byte, low byte first, so the layout does not depend on the machine. The
 * factories allocate at least the fixed part, which keeps the field offsets inside the buffer,
 * while the two sizes stored in the block are checked or clamped before they are used as bounds.
 */
#include "DevMode.h"

#include <algorithm>

namespace pixspool {

DevMode DevMode::withDriverBytes(const std::vector<std::uint8_t> &extra)
{
    std::vector<std::uint8_t> bytes(fixedSize + extra.size(), 0);
    std::copy(extra.begin(), extra.end(), bytes.begin() + fixedSize);
    DevMode mode(std::move(bytes));
    mode.setU16(sizeOffset, fixedSize);
    // Ten driver bytes give a buffer of 230 with sizes 220 and 10. The field has 16 bits, so extra
    // may hold at most 65535 bytes.
    mode.setU16(driverExtraOffset, static_cast<int>(extra.size()));
    return mode;
}

DevMode DevMode::fromBytes(const std::uint8_t *data, std::size_t size)
{
    // A block of 156 bytes is padded with zeros to 220, but its own dmSize stays as given.
    std::vector<std::uint8_t> bytes(std::max<std::size_t>(size, fixedSize), 0);
    std::copy(data, data + size, bytes.begin());
    return DevMode(std::move(bytes));
}

std::optional<DevMode> DevMode::fromStoredBytes(const std::vector<std::uint8_t> &bytes)
{
    // The fields the application touches end with dmCopies; a shorter fixed part (an older
    // layout) is still a block of its own size.
    constexpr std::size_t minimum = copiesOffset + 2;
    // Checked first, so that the size fields read below come from the file and not from padding.
    if (bytes.size() < minimum)
        return std::nullopt;
    DevMode mode = fromBytes(bytes.data(), bytes.size());
    // The minimum is 88. The comparison uses the stored length, not the padded buffer: sizes 220
    // and 30 need exactly 250 bytes.
    if (static_cast<std::size_t>(mode.dmSize()) < minimum || mode.blockSize() != bytes.size())
        return std::nullopt;
    return mode;
}

std::size_t DevMode::blockSize() const
{
    return static_cast<std::size_t>(dmSize()) + static_cast<std::size_t>(dmDriverExtra());
}

std::vector<std::uint8_t> DevMode::driverBytes() const
{
    // Starts at the block's own dmSize, which may be below 220. Both ends are clamped, as
    // fromBytes accepts sizes that reach past the buffer.
    const std::size_t begin = std::min<std::size_t>(dmSize(), m_bytes.size());
    const std::size_t end = std::min(blockSize(), m_bytes.size());
    if (end <= begin)
        return {};
    return {m_bytes.begin() + static_cast<std::ptrdiff_t>(begin), m_bytes.begin() + static_cast<std::ptrdiff_t>(end)};
}

int DevMode::u16(int offset) const
{
    return m_bytes[offset] | (m_bytes[offset + 1] << 8);
}

int DevMode::s16(int offset) const
{
    // Negative values matter: Windows gives general print qualities that way, so 0xFFFC reads as
    // -4.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(u16(offset)));
}

std::uint32_t DevMode::u32(int offset) const
{
    return static_cast<std::uint32_t>(u16(offset)) | (static_cast<std::uint32_t>(u16(offset + 2)) << 16);
}

void DevMode::setU16(int offset, int value)
{
    // Keeps the low 16 bits, so -4 is stored as FC FF and s16 gives it back.
    const auto word = static_cast<std::uint16_t>(value);
    m_bytes[offset] = static_cast<std::uint8_t>(word & 0xFF);
    m_bytes[offset + 1] = static_cast<std::uint8_t>(word >> 8);
}

void DevMode::setU32(int offset, std::uint32_t value)
{
    setU16(offset, static_cast<int>(value & 0xFFFF));
    setU16(offset + 2, static_cast<int>(value >> 16));
}

} // namespace pixspool
