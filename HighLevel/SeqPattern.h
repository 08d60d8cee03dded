// One sequencer pattern: the 143 little-endian words of a program's sequence module (module 72),
// three sequences of 45 words behind a 3-word chunk header and five pattern words.
#pragma once

#include <cstdint>

namespace UC {

class SeqPattern
{
public:
    static constexpr int kBytes = 286;
    static constexpr int kWords = kBytes / 2;
    static constexpr uint8_t kKind = 68;
    static constexpr uint8_t kVersion = 1;
    static constexpr int kEmptyWord = 7;
    static constexpr int kFirstSequenceWord = 8;
    static constexpr int kSequenceCount = 3;
    static constexpr int kSequenceWords = 45;
    static constexpr int kSequencesOffset = 2 * kFirstSequenceWord;
    static constexpr int kSequencesBytes = kBytes - kSequencesOffset;

    // The words j of one sequence (pattern word 8 + 45 k + j).
    enum SequenceWord
    {
        kQRange = 0,
        kSeqActive = 1,
        kGlideTime = 2,
        kAccentAttack = 3,
        kAccentLevel = 4,
        kAccentDecay = 5,
        kAccentRow = 6,
        kGlideRow = 8,
        kGateRow = 10,
        kGateLength = 12,
        kFirstStep = 13,
    };
    static constexpr int kStepCount = 32;
    static constexpr uint16_t kDefaultStepValue = 0x2000;

    // The pattern word of word j of sequence k.
    static constexpr int SequenceWordIndex(int inSequence, int inWord)
    {
        return kFirstSequenceWord + kSequenceWords * inSequence + inWord;
    }

    // Word n; 0 (reported) for a word outside 0..142.
    uint16_t GetWord(int inWord) const;
    void SetWord(int inWord, uint16_t inValue);
    // The same for words the UI and IO threads share (the rows of steps): relaxed atomic accesses.
    uint16_t GetWordRelaxed(int inWord) const;
    void SetWordRelaxed(int inWord, uint16_t inValue);

    bool IsEmpty() const { return GetWord(kEmptyWord) == 1; }
    void SetDefault();
    static const SeqPattern& Default();

    uint8_t* Bytes() { return mBytes; }
    const uint8_t* Bytes() const { return mBytes; }

private:
    alignas(2) uint8_t mBytes[kBytes];
};
static_assert(sizeof(SeqPattern) == 286, "a pattern is 286 bytes");

}  // namespace UC
