// The records of /proc/IODriver: the 2056-byte input block of a read and the 2068-byte output block
// of a write, held as bytes and reached through little-endian accessors.
#pragma once

#include <cstdint>
#include <cstring>

#include "SharedSources/ByteOrder.h"

namespace UC {

// The values index the size words and the data areas of both records, so they must run from 0
// without gaps and agree with kIODriverLinkCount.
enum IODriverLink
{
    IODRIVER_USB_LINK = 0,
    IODRIVER_UIHW_LINK = 1,
    IODRIVER_DSP_LINK = 2,
    IODRIVER_KBD_LINK = 3,
};

constexpr int kIODriverLinkCount = 4;
constexpr int kIODriverAreaSize = 512;

// Four 16-bit sizes fill bytes 0 to 7, then come four areas of 512 bytes: 8 + 4 * 512 = 2056. For
// IODRIVER_DSP_LINK the size is at byte 4 and the data at 8 + 1024 = 1032. The accessors do not
// check the link, which must be 0 to 3.
struct IODriverInputBuffer
{
    static constexpr int kSizesOffset = 0;
    static constexpr int kDataOffset = 8;
    static constexpr int kByteSize = kDataOffset + kIODriverLinkCount * kIODriverAreaSize;

    uint8_t bytes[kByteSize];

    // The word is read as signed, so 0xFFFF comes back as -1 and not as 65535.
    int Size(int inLink) const { return static_cast<int16_t>(GetLE16(bytes + kSizesOffset + 2 * inLink)); }
    void SetSize(int inLink, int inSize) { SetLE16(bytes + kSizesOffset + 2 * inLink, static_cast<uint16_t>(inSize)); }
    uint8_t* Data(int inLink) { return bytes + kDataOffset + inLink * kIODriverAreaSize; }
    const uint8_t* Data(int inLink) const { return bytes + kDataOffset + inLink * kIODriverAreaSize; }
};
static_assert(sizeof(IODriverInputBuffer) == 2056, "the driver's read record is 2056 bytes");

// The cycle word comes first, then four sizes from byte 2, four written counts from byte 10 and
// the areas from byte 18. That start is not a multiple of 4, which is one reason to hold plain
// bytes instead of typed fields.
struct IODriverOutputBuffer
{
    static constexpr int kCycleOffset = 0;
    static constexpr int kSizesOffset = 2;
    static constexpr int kWrittenOffset = 10;
    static constexpr int kDataOffset = 18;
    // Given as a number because the areas end at 18 + 4 * 512 = 2066; the last two bytes belong to
    // the record but no accessor reaches them.
    static constexpr int kByteSize = 2068;

    uint8_t bytes[kByteSize];

    int IOCycle() const { return static_cast<int16_t>(GetLE16(bytes + kCycleOffset)); }
    // Keeps the low 16 bits, and IOCycle reads them as signed: a cycle of 40000 comes back as
    // -25536.
    void SetIOCycle(uint32_t inCycle) { SetLE16(bytes + kCycleOffset, static_cast<uint16_t>(inCycle)); }
    int Size(int inLink) const { return static_cast<int16_t>(GetLE16(bytes + kSizesOffset + 2 * inLink)); }
    void SetSize(int inLink, int inSize) { SetLE16(bytes + kSizesOffset + 2 * inLink, static_cast<uint16_t>(inSize)); }
    int Written(int inLink) const { return static_cast<int16_t>(GetLE16(bytes + kWrittenOffset + 2 * inLink)); }
    void SetWritten(int inLink, int inCount) { SetLE16(bytes + kWrittenOffset + 2 * inLink, static_cast<uint16_t>(inCount)); }
    uint8_t* Data(int inLink) { return bytes + kDataOffset + inLink * kIODriverAreaSize; }
    const uint8_t* Data(int inLink) const { return bytes + kDataOffset + inLink * kIODriverAreaSize; }
};
static_assert(sizeof(IODriverOutputBuffer) == 2068, "the driver's write record is 2068 bytes");

}  // namespace UC
