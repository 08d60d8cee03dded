// Bounded little-endian access to module records and DSP parameter blocks.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ModuleDspBlock.h"

#include "LowLevel/ReportAssert.h"

namespace UC {

// Gives conversions bounded access to a record and to a DSP block through views that borrow their
// memory. A read beyond the end gives 0 without a report, while a write there is reported and
// dropped. Block words are put together byte by byte, so neither the host's byte order nor
// alignment matters. A view made by FromWord starts inside its parent and ends where the parent
// ends.
ConversionRecord ConversionRecord::FromWord(int32_t inWord) const
{
    if (inWord < 0 || inWord >= mWordCount)
        return ConversionRecord();
    return ConversionRecord(mWords + inWord, mWordCount - inWord);
}

// A null pointer or a size below 1 becomes size 0, which makes the bounds checks fail for every
// word.
ModuleDspBlock::ModuleDspBlock(uint8_t* inBytes, int32_t inSize)
    : mBytes(inBytes), mSize(inBytes != nullptr && inSize > 0 ? inSize : 0)
{}

bool ModuleDspBlock::CheckByte(int32_t inByte, int32_t inWidth) const
{
    // The whole access has to fit: in a block of 10 bytes, word 2 would need bytes 8 to 11 and is
    // refused.
    return UC_ASSERT_TEXT(inByte >= 0 && inByte + inWidth <= mSize, "(inByte >= 0) && (inByte + inWidth <= mSize)");
}

uint32_t ModuleDspBlock::Word(int32_t inWord) const
{
    if (!HasWord(inWord))
        return 0;
    const uint8_t* bytes = mBytes + 4 * inWord;
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void ModuleDspBlock::SetWord(int32_t inWord, uint32_t inValue)
{
    if (!CheckByte(4 * inWord, 4))
        return;
    uint8_t* bytes = mBytes + 4 * inWord;
    bytes[0] = static_cast<uint8_t>(inValue);
    bytes[1] = static_cast<uint8_t>(inValue >> 8);
    bytes[2] = static_cast<uint8_t>(inValue >> 16);
    bytes[3] = static_cast<uint8_t>(inValue >> 24);
}

namespace {

bool CheckField(int32_t inFirstBit, int32_t inBitCount)
{
    return UC_ASSERT_TEXT(inFirstBit >= 0 && inBitCount > 0 && inFirstBit + inBitCount <= 32,
                         "(inFirstBit >= 0) && (inBitCount > 0) && (inFirstBit + inBitCount <= 32)");
}

}  // namespace

uint32_t ModuleDspBlock::Bits(int32_t inWord, int32_t inFirstBit, int32_t inBitCount) const
{
    if (!CheckField(inFirstBit, inBitCount))
        return 0;
    // A shift by 32 is undefined for a 32-bit value, so a full-word field gets its mask directly.
    const uint32_t mask = inBitCount >= 32 ? 0xFFFFFFFFu : (1u << inBitCount) - 1u;
    return (Word(inWord) >> inFirstBit) & mask;
}

void ModuleDspBlock::SetBits(int32_t inWord, int32_t inFirstBit, int32_t inBitCount, uint32_t inValue)
{
    if (!CheckField(inFirstBit, inBitCount))
        return;
    const uint32_t mask = (inBitCount >= 32 ? 0xFFFFFFFFu : (1u << inBitCount) - 1u) << inFirstBit;
    // Writing 0xAB to bits 8 to 15 of 0x12345678 gives 0x1234AB78. Value bits too high for the
    // field are masked off and can't reach its neighbours.
    SetWord(inWord, (Word(inWord) & ~mask) | ((inValue << inFirstBit) & mask));
}

uint8_t ModuleDspBlock::Byte(int32_t inByte) const
{
    return (inByte >= 0 && inByte < mSize) ? mBytes[inByte] : 0;
}

void ModuleDspBlock::SetByte(int32_t inByte, uint8_t inValue)
{
    if (CheckByte(inByte, 1))
        mBytes[inByte] = inValue;
}

ModuleDspBlock ModuleDspBlock::FromWord(int32_t inWord) const
{
    if (inWord < 0 || 4 * inWord >= mSize)
        return ModuleDspBlock();
    return ModuleDspBlock(mBytes + 4 * inWord, mSize - 4 * inWord);
}

}  // namespace UC
