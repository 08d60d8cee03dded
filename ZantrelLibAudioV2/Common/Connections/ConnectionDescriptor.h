// One modulation connection: a packed 32-bit word (output type, flag, source, polarity, destination,
// tag), the amount and the mapping, 8 little-endian bytes.
#pragma once

#include <cstdint>

#include "SharedSources/ByteOrder.h"

namespace UC {

// Holds one connection as eight raw bytes and assembles its word from them on each access, so the
// stored form does not depend on the byte order of the machine. Setters for the packed fields read
// the word, replace one field and write the word back. The sort key is computed from the two ends
// and the tag. Amount, mapping and polarity can therefore change inside a sorted list, but a new
// tag changes the key and may call for a new sort.
constexpr int32_t MAX_CONNECTIONS_PER_VOICE = 80;

struct ConnectionDescriptor
{
    uint8_t mBytes[8];

    uint32_t Word() const { return GetLE32(mBytes); }
    void SetWord(uint32_t inWord) { SetLE32(mBytes, inWord); }

    int32_t GetOutputType() const { return static_cast<int32_t>(Word() & 7u); }
    int32_t GetFlag() const { return static_cast<int32_t>(Word() >> 3 & 1u); }
    int32_t GetOutputModuleId() const { return static_cast<int32_t>(Word() >> 4 & 0x7Fu); }
    int32_t GetOutputPort() const { return static_cast<int32_t>(Word() >> 11 & 0xFu); }
    int32_t GetPolarity() const { return static_cast<int32_t>(Word() >> 15 & 3u); }
    int32_t GetInputModuleId() const { return static_cast<int32_t>(Word() >> 17 & 0x7Fu); }
    int32_t GetInputPort() const { return static_cast<int32_t>(Word() >> 24 & 0xFu); }
    int32_t GetTag() const { return static_cast<int32_t>(Word() >> 28 & 0xFu); }
    uint16_t GetAmount() const { return GetLE16(mBytes + 4); }
    uint16_t GetMapping() const { return GetLE16(mBytes + 6); }

    void SetAmount(uint16_t inAmount) { SetLE16(mBytes + 4, inAmount); }
    void SetMapping(uint16_t inMapping) { SetLE16(mBytes + 6, inMapping); }
    void SetPolarity(int32_t inPolarity) { SetField(15, 3u, static_cast<uint32_t>(inPolarity)); }
    void SetTag(int32_t inTag) { SetField(28, 0xFu, static_cast<uint32_t>(inTag)); }

    // Destination id, destination input, tag, source id, source output: the order of the list.
    uint32_t Key() const
    {
        // The fields do not overlap, so comparing two keys compares destination first and source
        // last. Destination 22 port 1, tag 2, source 5 port 3 give 0x01612053. Output type, flag
        // and polarity are left out.
        return static_cast<uint32_t>(GetInputModuleId()) << 20 | static_cast<uint32_t>(GetInputPort()) << 16 |
               static_cast<uint32_t>(GetTag()) << 12 | static_cast<uint32_t>(GetOutputModuleId()) << 4 |
               static_cast<uint32_t>(GetOutputPort());
    }

    // Same source module and port, tag, destination module and port.
    bool SameEnds(int32_t inSource, int32_t inSourcePort, int32_t inTag, int32_t inDestination,
                  int32_t inDestinationPort) const
    {
        return GetOutputModuleId() == inSource && GetOutputPort() == inSourcePort && GetTag() == inTag &&
               GetInputModuleId() == inDestination && GetInputPort() == inDestinationPort;
    }

private:
    void SetField(int32_t inShift, uint32_t inMask, uint32_t inValue)
    {
        // inMask is the unshifted field width. The value is masked before it is shifted, so one
        // that is too large cannot spill into the neighbouring fields.
        SetWord((Word() & ~(inMask << inShift)) | (inValue & inMask) << inShift);
    }
};
static_assert(sizeof(ConnectionDescriptor) == 8, "a connection descriptor is 8 bytes");

ConnectionDescriptor MakeConnectionDescriptor(int32_t inOutputType, int32_t inSource, int32_t inSourcePort,
                                              int32_t inTag, int32_t inDestination, int32_t inDestinationPort,
                                              uint16_t inAmount, uint16_t inMapping, int32_t inPolarity,
                                              int32_t inFlag);

}  // namespace UC
