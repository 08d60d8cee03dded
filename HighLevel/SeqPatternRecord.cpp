// Building a bank-file record from a pattern and taking a pattern back out of one.
#include "HighLevel/SeqPatternRecord.h"

#include <cstring>

#include "SharedSources/ByteOrder.h"

namespace UC {

namespace {

// The default sequencer-settings words 3 to 20.
constexpr uint16_t kDefaultSettings[SeqPatternRecord::kSettingsWordCount] = {
    0xFFFF, 0, 1, 0, 0, 0, 7, 120, 9, 0, 16, 0, 0, 1, 0, 1, 0, 0,
};

}  // namespace

// Starts from an all-zero record, writes the header and the default settings, then copies in the
// two parts taken from the pattern. What no step writes, bytes 44-47 between the empty word and
// the sequences, stays 0.
SeqPatternRecord SeqPatternRecord::Build(const SeqPattern& inPattern)
{
    SeqPatternRecord record;
    std::memset(record.mBytes, 0, kBytes);
    record.mBytes[0] = 1;
    record.mBytes[1] = kVersion;
    record.mBytes[2] = 0;
    record.mBytes[3] = kKind;
    SetLE16(record.mBytes + 4, kWords);
    for (int i = 0; i < kSettingsWordCount; ++i)
        SetLE16(record.mBytes + 2 * (kFirstSettingsWord + i), kDefaultSettings[i]);
    // Pattern word 7 lies at byte 14 and lands at record byte 42, right behind the last settings
    // word (word 20, bytes 40-41).
    std::memcpy(record.mBytes + kEmptyOffset, inPattern.Bytes() + 2 * SeqPattern::kEmptyWord, kEmptyBytes);
    std::memcpy(record.mBytes + kSequencesOffset, inPattern.Bytes() + SeqPattern::kSequencesOffset,
                SeqPattern::kSequencesBytes);
    return record;
}

// The reverse of the two copies in Build. Pattern bytes 0-13 are not written, so the caller must
// pass a pattern whose header is already filled in.
void SeqPatternRecord::CopyToPattern(SeqPattern& outPattern) const
{
    std::memcpy(outPattern.Bytes() + 2 * SeqPattern::kEmptyWord, mBytes + kEmptyOffset, kEmptyBytes);
    std::memcpy(outPattern.Bytes() + SeqPattern::kSequencesOffset, mBytes + kSequencesOffset,
                SeqPattern::kSequencesBytes);
}

}  // namespace UC
