// The 6-byte header that begins every chunk of a program or multi file and every module record:
// level, layout version, instance, kind and the size in 16-bit words, these three words included.
#pragma once

#include <cstdint>

#include "SharedSources/ByteOrder.h"

namespace UC {

constexpr int32_t kChunkHeaderWords = 3;

struct PresetChunkHeader
{
    uint8_t mLevel;
    uint8_t mVersion;
    uint8_t mInstance;
    uint8_t mKind;
    uint8_t mSize[2];

    uint16_t GetSize() const { return GetLE16(mSize); }
    void SetSize(uint16_t inWords) { SetLE16(mSize, inWords); }

    // The header of a chunk's first six bytes.
    static PresetChunkHeader FromBytes(const uint8_t* inBytes)
    {
        return {inBytes[0], inBytes[1], inBytes[2], inBytes[3], {inBytes[4], inBytes[5]}};
    }
    // The header as the first three words of a record in memory.
    static PresetChunkHeader FromWords(const int16_t* inWords)
    {
        const uint16_t w0 = static_cast<uint16_t>(inWords[0]);
        const uint16_t w1 = static_cast<uint16_t>(inWords[1]);
        const uint16_t w2 = static_cast<uint16_t>(inWords[2]);
        return {static_cast<uint8_t>(w0), static_cast<uint8_t>(w0 >> 8), static_cast<uint8_t>(w1),
                static_cast<uint8_t>(w1 >> 8), {static_cast<uint8_t>(w2), static_cast<uint8_t>(w2 >> 8)}};
    }
    void ToWords(int16_t* outWords) const
    {
        outWords[0] = static_cast<int16_t>(mLevel | mVersion << 8);
        outWords[1] = static_cast<int16_t>(mInstance | mKind << 8);
        outWords[2] = static_cast<int16_t>(GetSize());
    }
};
static_assert(sizeof(PresetChunkHeader) == 6, "a chunk header is 6 bytes");

// The current layout version of each kind; 255 for kinds without one.
uint8_t GetChunkCurrentVersion(int32_t inKind);

}  // namespace UC
