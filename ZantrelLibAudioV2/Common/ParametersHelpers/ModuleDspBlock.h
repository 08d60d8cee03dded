// Views through which a conversion reads a module's record and writes its DSP parameter block.
#pragma once

#include <cstdint>

#include "ZantrelLibAudioV2/Common/ParametersHelpers/SoftSingle.h"

namespace UC {

// A module's record as a conversion reads it: 16-bit words, the three header words included.
// Bytes count in the record's little-endian file order. Words beyond the record read as 0.
class ConversionRecord
{
public:
    constexpr ConversionRecord() : mWords(nullptr), mWordCount(0) {}
    constexpr ConversionRecord(const int16_t* inWords, int32_t inWordCount)
        : mWords(inWords), mWordCount(inWords != nullptr && inWordCount > 0 ? inWordCount : 0)
    {}

    int32_t Size() const { return mWordCount; }
    int16_t Word(int32_t inWord) const { return (inWord >= 0 && inWord < mWordCount) ? mWords[inWord] : 0; }
    uint8_t Byte(int32_t inByte) const
    {
        const uint16_t word = static_cast<uint16_t>(Word(inByte / 2));
        return static_cast<uint8_t>((inByte & 1) != 0 ? word >> 8 : word & 0xFF);
    }
    uint8_t ChunkVersion() const { return Byte(1); }
    // The words from inWord on, as a record of their own (the chunk of an effect inside its slot).
    ConversionRecord FromWord(int32_t inWord) const;

private:
    const int16_t* mWords;
    int32_t mWordCount;
};

// A module's DSP parameter block: 32-bit little-endian words. A word outside the block is reported
// and not written, and reads as 0, so no conversion reaches memory beyond its block.
class ModuleDspBlock
{
public:
    constexpr ModuleDspBlock() : mBytes(nullptr), mSize(0) {}
    ModuleDspBlock(uint8_t* inBytes, int32_t inSize);

    uint8_t* Bytes() const { return mBytes; }
    int32_t Size() const { return mSize; }
    int32_t WordCount() const { return mSize / 4; }
    bool HasWord(int32_t inWord) const { return inWord >= 0 && inWord < WordCount(); }

    uint32_t Word(int32_t inWord) const;
    void SetWord(int32_t inWord, uint32_t inValue);
    SoftSingle Single(int32_t inWord) const { return SoftSingle::FromBits(Word(inWord)); }
    void SetSingle(int32_t inWord, SoftSingle inValue) { SetWord(inWord, inValue.Bits()); }
    // Bits inFirstBit .. inFirstBit + inBitCount - 1 of a word; the other bits keep their content.
    uint32_t Bits(int32_t inWord, int32_t inFirstBit, int32_t inBitCount) const;
    void SetBits(int32_t inWord, int32_t inFirstBit, int32_t inBitCount, uint32_t inValue);

    uint8_t Byte(int32_t inByte) const;
    void SetByte(int32_t inByte, uint8_t inValue);

    // The words from inWord on, as a block of their own (an effect's block inside its slot's).
    ModuleDspBlock FromWord(int32_t inWord) const;

private:
    bool CheckByte(int32_t inByte, int32_t inWidth) const;

    uint8_t* mBytes;
    int32_t mSize;
};

}  // namespace UC
