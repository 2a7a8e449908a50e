#pragma once
// A printer's preferences as one block of bytes in the layout of the Windows device mode: the fixed
// part (220 bytes, little-endian) followed by the driver's own bytes. The fields the application
// reads and writes sit at fixed offsets; every other byte is kept as the driver gave it. The CUPS
// backend uses the same layout, its options text taking the driver's place, so one preferences file
// format serves both systems.

#include <cstdint>
#include <optional>
#include <vector>

namespace pixspool {

class DevMode
{
public:
    static constexpr int fixedSize = 220;
    // The offsets of the fields the application uses.
    static constexpr int sizeOffset = 68;
    static constexpr int driverExtraOffset = 70;
    static constexpr int fieldsOffset = 72;
    static constexpr int paperSizeOffset = 78;
    static constexpr int paperLengthOffset = 80;
    static constexpr int paperWidthOffset = 82;
    static constexpr int copiesOffset = 86;
    static constexpr int printQualityOffset = 90;
    static constexpr int yResolutionOffset = 96;
    // dmFields bits.
    static constexpr std::uint32_t fieldPaperSize = 0x2;
    static constexpr std::uint32_t fieldPaperLength = 0x4;
    static constexpr std::uint32_t fieldPaperWidth = 0x8;
    static constexpr std::uint32_t fieldCopies = 0x100;
    static constexpr std::uint32_t fieldPrintQuality = 0x400;
    static constexpr std::uint32_t fieldYResolution = 0x2000;
    // dmPaperSize of a size the user typed.
    static constexpr int paperUser = 256;

    // A zero-filled fixed part whose dmSize is 220, followed by `extra` (dmDriverExtra its length).
    static DevMode withDriverBytes(const std::vector<std::uint8_t> &extra);
    // The block a driver or a file gave, unchanged, in a buffer of at least the fixed size.
    static DevMode fromBytes(const std::uint8_t *data, std::size_t size);
    // A stored block is taken only when its own sizes account for exactly its length: a file cut
    // short or grown by something else is not a device mode the driver would accept.
    static std::optional<DevMode> fromStoredBytes(const std::vector<std::uint8_t> &bytes);

    // dmSize + dmDriverExtra: the bytes that belong to the block.
    std::size_t blockSize() const;
    const std::uint8_t *data() const { return m_bytes.data(); }
    std::uint8_t *data() { return m_bytes.data(); }
    // The whole buffer (at least the fixed size).
    const std::vector<std::uint8_t> &bytes() const { return m_bytes; }
    // The driver's bytes after dmSize.
    std::vector<std::uint8_t> driverBytes() const;

    int dmSize() const { return u16(sizeOffset); }
    int dmDriverExtra() const { return u16(driverExtraOffset); }
    std::uint32_t dmFields() const { return u32(fieldsOffset); }
    int dmPaperSize() const { return s16(paperSizeOffset); }
    int dmPaperLength() const { return s16(paperLengthOffset); }
    int dmPaperWidth() const { return s16(paperWidthOffset); }
    int dmCopies() const { return s16(copiesOffset); }
    int dmPrintQuality() const { return s16(printQualityOffset); }
    int dmYResolution() const { return s16(yResolutionOffset); }

    void setDmFields(std::uint32_t value) { setU32(fieldsOffset, value); }
    void setDmPaperSize(int value) { setU16(paperSizeOffset, value); }
    void setDmPaperLength(int value) { setU16(paperLengthOffset, value); }
    void setDmPaperWidth(int value) { setU16(paperWidthOffset, value); }
    void setDmCopies(int value) { setU16(copiesOffset, value); }
    void setDmPrintQuality(int value) { setU16(printQualityOffset, value); }
    void setDmYResolution(int value) { setU16(yResolutionOffset, value); }

    bool operator==(const DevMode &) const = default;

private:
    explicit DevMode(std::vector<std::uint8_t> bytes)
        : m_bytes(std::move(bytes))
    {}
    int u16(int offset) const;
    int s16(int offset) const;
    std::uint32_t u32(int offset) const;
    void setU16(int offset, int value);
    void setU32(int offset, std::uint32_t value);

    std::vector<std::uint8_t> m_bytes;
};

} // namespace pixspool
