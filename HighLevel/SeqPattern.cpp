// The pattern's word accessors and its default content.
#include "HighLevel/SeqPattern.h"

#include <cstring>

#include "LowLevel/ReportAssert.h"
#include "SharedSources/ByteOrder.h"

namespace UC {

namespace {

bool IsPatternWord(int inWord)
{
    return UC_ASSERT((inWord >= 0) && (inWord < SeqPattern::kWords));
}

// The default words of one sequence, in the order of its first 13 words.
constexpr uint16_t kDefaultSequenceHead[SeqPattern::kFirstStep] = {
    24, 1, 8128, 0, 8128, 7000, 0, 0, 0, 0, 0xFFFF, 0xFFFF, 8128,
};

SeqPattern BuildDefault()
{
    SeqPattern pattern;
    std::memset(pattern.Bytes(), 0, SeqPattern::kBytes);
    uint8_t* bytes = pattern.Bytes();
    bytes[0] = 1;
    bytes[1] = SeqPattern::kVersion;
    bytes[2] = 0;
    bytes[3] = SeqPattern::kKind;
    pattern.SetWord(2, SeqPattern::kWords);
    pattern.SetWord(3, 0xFFFF);
    pattern.SetWord(SeqPattern::kEmptyWord, 1);
    for (int k = 0; k < SeqPattern::kSequenceCount; ++k) {
        for (int j = 0; j < SeqPattern::kFirstStep; ++j)
            pattern.SetWord(SeqPattern::SequenceWordIndex(k, j), kDefaultSequenceHead[j]);
        for (int s = 0; s < SeqPattern::kStepCount; ++s)
            pattern.SetWord(SeqPattern::SequenceWordIndex(k, SeqPattern::kFirstStep + s), SeqPattern::kDefaultStepValue);
    }
    return pattern;
}

}  // namespace

uint16_t SeqPattern::GetWord(int inWord) const
{
    return IsPatternWord(inWord) ? GetLE16(mBytes + 2 * inWord) : 0;
}

void SeqPattern::SetWord(int inWord, uint16_t inValue)
{
    if (IsPatternWord(inWord))
        SetLE16(mBytes + 2 * inWord, inValue);
}

// The pattern is 2-byte aligned, so each word is one naturally aligned 16-bit cell; its bytes are
// assembled little-endian from the loaded value like every other word.
uint16_t SeqPattern::GetWordRelaxed(int inWord) const
{
    if (!IsPatternWord(inWord))
        return 0;
    const uint16_t* cell = reinterpret_cast<const uint16_t*>(mBytes + 2 * inWord);
    uint16_t raw = __atomic_load_n(cell, __ATOMIC_RELAXED);
    uint8_t bytes[2];
    std::memcpy(bytes, &raw, 2);
    return GetLE16(bytes);
}

void SeqPattern::SetWordRelaxed(int inWord, uint16_t inValue)
{
    if (!IsPatternWord(inWord))
        return;
    uint8_t bytes[2];
    SetLE16(bytes, inValue);
    uint16_t raw;
    std::memcpy(&raw, bytes, 2);
    __atomic_store_n(reinterpret_cast<uint16_t*>(mBytes + 2 * inWord), raw, __ATOMIC_RELAXED);
}

void SeqPattern::SetDefault()
{
    *this = Default();
}

const SeqPattern& SeqPattern::Default()
{
    static const SeqPattern sDefault = BuildDefault();
    return sDefault;
}

}  // namespace UC
