// The sequencer on the simulated board: the DSP peer's step clock drives the current slot's play
// position through the IO thread, one step LED inverted at a time; other slots and positions
// outside the steps change nothing, and a stop refreshes the step LEDs.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Board/Peers/DspPeer.h"
#include "HighLevel/LedMgr.h"
#include "HighLevel/SequencerMgr.h"
#include "Platform/Host/VirtualClock.h"
#include "tests/RackZantrel_specific/PresetBoardFixture.h"

using namespace UC;

namespace {

constexpr uint64_t kStepPeriod = 50 * Platform::kNsPerMs;

// These tests need no program content: the loader reports 0 and posts nothing, so the log and the
// LEDs show just the sequencer's traffic.
int32_t NoProgramFile(CProgramPreset&, const char*, int32_t, bool, int32_t)
{
    return 0;
}

// Position reports reach the sequencer in two ways: from the peer's step clock, or by Feedback,
// which injects one as if a DSP had sent it. A report is 0x36, 1, the position and the slot, with
// position 0xFF for a stop.
class SequencerOnTheBoardTest : public PresetBoardFixture
{
protected:
    CPresetManager::ProgramFileLoader Loader() override { return NoProgramFile; }
    void PrepareRoot() override {}

    // Instances are counted from 0 while sCurrentSlot and the messages count slots from 1, so
    // index 0 is slot 1.
    static SequencerMgr& First() { return *SequencerMgr::GetSlotInstance(0); }
    static bool Lit(int inLed) { return LedMgr::GetInstance()->GetLed(inLed); }
    void Feedback(std::vector<uint8_t> inBytes) { mBoard->AudioFpga().SendFromDsp(inBytes.data(), inBytes.size()); }
};

TEST_F(SequencerOnTheBoardTest, TheStepClockMovesOneInvertedStepLedOfTheCurrentSlot)
{
    CPresetManager::sCurrentSlot = 1;
    Start();
    // A stop report refreshes the step LEDs: in pattern mode the current pattern's (31) lit.
    Feedback({0x36, 1, 0xFF, 1});
    ASSERT_TRUE(RunUntil([] { return Lit(31); }));
    // Length 3 runs through positions 0, 1, 2 and back to 0.
    mBoard->Dsp().StartStepClock(1, kStepPeriod, 3);
    ASSERT_TRUE(RunUntil([] { return First().IsPlaying() && First().GetShownPlayStep() == 0; }));
    // Step n belongs to LED 31 + n. LED 31 was lit, so being inverted at step 0 turns it off; LED
    // 32 was dark and lights up at step 1.
    EXPECT_FALSE(Lit(31));
    ASSERT_TRUE(RunUntil([] { return First().GetShownPlayStep() == 1; }));
    EXPECT_TRUE(Lit(31)) << "restored";
    EXPECT_TRUE(Lit(32));
    ASSERT_TRUE(RunUntil([] { return First().GetShownPlayStep() == 2; }));
    EXPECT_FALSE(Lit(32));
    EXPECT_TRUE(Lit(33));
    ASSERT_TRUE(RunUntil([] { return First().GetShownPlayStep() == 0; })) << "wraps at the length";

    mBoard->Dsp().StopStepClock(1);
    ASSERT_TRUE(RunUntil([] { return !First().IsPlaying(); }));
    EXPECT_EQ(First().GetShownPlayStep(), -1);
    EXPECT_TRUE(Lit(31));
    EXPECT_FALSE(Lit(32));
    EXPECT_FALSE(Lit(33));
}

TEST_F(SequencerOnTheBoardTest, OtherSlotsAndPositionsOutsideTheStepsChangeNothing)
{
    CPresetManager::sCurrentSlot = 1;
    Start();
    mBoard->Dsp().StartStepClock(2, kStepPeriod, 4);
    Feedback({0x36, 1, 32, 1});
    // -2 travels as 0xFE. -1 would not do here, since 0xFF is the stop report.
    Feedback({0x36, 1, static_cast<uint8_t>(-2), 1});
    for (int tick = 0; tick < 40; ++tick)
        Platform::Host::AdvanceBy(kTick);
    EXPECT_FALSE(First().IsPlaying());
    EXPECT_FALSE(SequencerMgr::GetSlotInstance(1)->IsPlaying()) << "slot 2 is not current";
    EXPECT_EQ(First().GetShownPlayStep(), -1);
    mBoard->Dsp().StopStepClock(2);
    // A valid position on the current slot does get through, which shows that the silence above
    // was not a dead connection.
    Feedback({0x36, 1, 3, 1});
    ASSERT_TRUE(RunUntil([] { return First().GetShownPlayStep() == 3; }));
}

TEST_F(SequencerOnTheBoardTest, APatternChunkIsReportedChangedAtTheNextWrap)
{
    Start();
    mBoard->Dsp().StartStepClock(3, kStepPeriod, 2);
    const uint8_t piece[8] = {0xC7, 3, 1, 68, 0, 4, 1, 0};
    // The ticks must end before the clock's first wrap, or the change would be reported one pass
    // later than the list below expects.
    for (int tick = 0; tick < 7; ++tick)
        Platform::Host::AdvanceBy(kTick);
    mBoard->Dsp().OnFpgaMessage(piece, sizeof piece);
    auto sentFeedback = [this] {
        std::vector<std::vector<uint8_t>> sent;
        for (const Entry& entry : Log())
            if (entry.sent && !entry.bytes.empty() && entry.bytes[0] == 0x36)
                sent.push_back(entry.bytes);
        return sent;
    };
    ASSERT_TRUE(RunUntil([&] { return sentFeedback().size() >= 5; }));
    mBoard->Dsp().StopStepClock(3);
    // The change report 36 04 waits for the wrap: it comes after position 1 and just before the
    // next position 0.
    const std::vector<std::vector<uint8_t>> expected = {
        {0x36, 1, 0, 3}, {0x36, 1, 1, 3}, {0x36, 4, 3, 3}, {0x36, 1, 0, 3}, {0x36, 1, 1, 3}};
    std::vector<std::vector<uint8_t>> sent = sentFeedback();
    // The clock may have sent further positions before it was stopped; only the first five are
    // compared.
    sent.resize(5);
    EXPECT_EQ(sent, expected);
    ASSERT_TRUE(RunUntil([&] { return sentFeedback().back() == std::vector<uint8_t>({0x36, 1, 0xFF, 3}); }));
}

}  // namespace
