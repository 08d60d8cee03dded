// Board sessions of the sequencer pages: sixteen default records in each bank file, bank A's first
// pattern holding a rising line of steps.
#pragma once

#include <cstdint>
#include <vector>

#include "HighLevel/SeqPatternRecord.h"
#include "HighLevel/SequenceManager.h"
#include "tests/Board/RunnerSessionFixture.h"

#ifdef RZ_RZBOARD

// Writes every bank file before a test body runs, so a session started from the test finds
// complete banks, each a plain run of records in pattern order.
class SeededBanksFixture : public RunnerSessionFixture
{
protected:
    void SetUp() override
    {
        RunnerSessionFixture::SetUp();
        const UC::SeqPatternRecord empty = UC::SeqPatternRecord::Build(UC::SeqPattern::Default());
        UC::SeqPattern seeded = UC::SeqPattern::Default();
        seeded.SetWord(UC::SeqPattern::kEmptyWord, 0);
        // The modulo keeps each word below 16256, so the line falls back once in the later
        // sequences: in s = 1, step 26 gives 16000 and step 27 gives 16500 - 16256 = 244. Sequence
        // 0 peaks at 15500 and never wraps.
        for (int s = 0; s < 3; ++s)
            for (int step = 0; step < 32; ++step)
                seeded.SetWord(UC::SeqPattern::SequenceWordIndex(s, UC::SeqPattern::kFirstStep + step),
                               static_cast<uint16_t>((step * 500 + s * 3000) % 16256));
        const UC::SeqPatternRecord first = UC::SeqPatternRecord::Build(seeded);
        for (int b = 0; b < UC::SequenceManager::kBankCount; ++b) {
            std::vector<uint8_t> bank;
            for (int p = 0; p < UC::SequenceManager::kPatternsPerBank; ++p) {
                const uint8_t* record = (b == 0 && p == 0) ? first.mBytes : empty.mBytes;
                bank.insert(bank.end(), record, record + UC::SeqPatternRecord::kBytes);
            }
            Write(UC::SequenceManager::GetBankFilePath(b), bank.data(), static_cast<int32_t>(bank.size()));
        }
    }
};

#endif
