// A bounded writer of file bytes: raw bytes and little-endian 16-bit words; and reading a whole
// file of the firmware's paths.
#pragma once

#include <cstdint>
#include <cstring>

#include "SharedSources/ByteOrder.h"

namespace UC {

class ByteSink
{
public:
    ByteSink(uint8_t* outBuffer, int32_t inCapacity) : mBuffer(outBuffer), mCapacity(inCapacity), mSize(0) {}

    // Each answers false, writing nothing, when the bytes would not fit.
    bool PutBytes(const uint8_t* inBytes, int32_t inCount)
    {
        if (inCount < 0 || mSize + inCount > mCapacity)
            return false;
        std::memcpy(mBuffer + mSize, inBytes, static_cast<size_t>(inCount));
        mSize += inCount;
        return true;
    }
    bool PutWords(const int16_t* inWords, int32_t inCount)
    {
        if (inCount < 0 || mSize + 2 * inCount > mCapacity)
            return false;
        for (int32_t i = 0; i < inCount; ++i)
            SetLE16(mBuffer + mSize + 2 * i, static_cast<uint16_t>(inWords[i]));
        mSize += 2 * inCount;
        return true;
    }
    int32_t Size() const { return mSize; }

private:
    uint8_t* mBuffer;
    int32_t mCapacity;
    int32_t mSize;
};

// Reads at most inCapacity bytes of a file; -1 when it cannot be opened.
int32_t ReadFileBytes(const char* inPath, uint8_t* outBuffer, int32_t inCapacity);

}  // namespace UC
