// One record of a pattern bank file and of the clipboard file: a sequencer-settings chunk
// (kind 41, version 5, 159 words) that carries a pattern's empty word and its three sequences.
#pragma once

#include <cstdint>

#include "HighLevel/SeqPattern.h"

namespace UC {

struct SeqPatternRecord
{
    static constexpr int kBytes = 318;
    static constexpr uint8_t kKind = 41;
    static constexpr uint8_t kVersion = 5;
    static constexpr int kWords = kBytes / 2;
    static constexpr int kFirstSettingsWord = 3;
    static constexpr int kSettingsWordCount = 18;
    // The pattern's "empty" word and its sequences (pattern bytes 16-285) in the record.
    static constexpr int kEmptyOffset = 42;
    static constexpr int kEmptyBytes = 2;
    static constexpr int kSequencesOffset = 48;

    uint8_t mBytes[kBytes];

    // The record of a pattern with the default sequencer-settings words 3-20.
    static SeqPatternRecord Build(const SeqPattern& inPattern);
    // The empty word and the sequences of the record into the pattern; the rest of it stays.
    void CopyToPattern(SeqPattern& outPattern) const;
};
static_assert(sizeof(SeqPatternRecord) == 318, "a pattern record is 318 bytes");
static_assert(SeqPatternRecord::kBytes - SeqPatternRecord::kSequencesOffset == SeqPattern::kSequencesBytes,
              "a record carries the three sequences of a pattern");

}  // namespace UC
