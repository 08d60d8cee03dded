// The panel LEDs: codes, bank messages at the panel link, blinking, the slot LEDs of multi mode,
// and both threads changing banks at once.
#include <gtest/gtest.h>

#include <thread>

#include "tests/HighLevel/ScreenFrameFixture.h"

namespace UC {
namespace {

using Messages = std::vector<std::vector<uint8_t>>;

// Every test starts from the same dark panel: no LED blinks, the states are off, and the messages
// queued by that clearing have been read away. PanelMessages() returns what was sent since its
// last call, so a test can compare its result with exactly the messages its own steps caused.
class LedMgrTest : public FrameTest::ScreenFrameFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameFixture::SetUp();
        for (int32_t led = 0; led < LedMgr::kLedCount; ++led) {
            Leds()->StopBlink(led, false, false);
            Leds()->SetLed(led, false, false, false);
        }
        PanelMessages();
    }
};

TEST_F(LedMgrTest, CodesNameTheBankAndTheBit)
{
    // The high byte of a code is the LED's bit in its bank and the low byte is the bank's select
    // value. LED 3 is 0x0800, bit 0x08 of select 0x00. In the next bank the bits start from the
    // top: LED 8 is 0x8001 and LED 15 is 0x0101.
    const struct { int32_t led; LedCode code; } cases[] = {
        {0, 0x0100}, {3, 0x0800}, {8, 0x8001}, {15, 0x0101}, {16, 0x0404}, {23, 0x8008},
        {28, 0x2008}, {31, 0x8020}, {46, 0x0110}, {49, 0x8040}, {54, 0x2080}, {57, 0x0480},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, LedMgr::GetLedCode(c.led)) << c.led;
    const struct { uint8_t select; int32_t bank; } banks[] = {
        {0x00, 0}, {0x01, 1}, {0x04, 2}, {0x08, 3}, {0x10, 4}, {0x20, 5}, {0x40, 6}, {0x80, 7},
    };
    for (const auto& b : banks)
        EXPECT_EQ(b.bank, CLed::GetBankIndex(b.select)) << int(b.select);
}

TEST_F(LedMgrTest, OneMessageCarriesTheWholeBank)
{
    // A message is the bank's value followed by its select byte, so LED 3 gives {0x08, 0x00}.
    Leds()->SetLed(3, true, true, false);
    EXPECT_EQ((Messages{{0x08, 0x00}}), PanelMessages());
    for (int32_t led = 8; led <= 14; ++led)
        Leds()->SetLed(led, true, false, false);
    EXPECT_TRUE(PanelMessages().empty()) << "unsent changes stay in the register";
    // LEDs 8 to 14 were set with the send argument false. Sending LED 15 puts out the register of
    // the whole bank, hence the value 0xFF and not just bit 0x01.
    Leds()->SetLed(15, true, true, false);
    EXPECT_EQ((Messages{{0xFF, 0x01}}), PanelMessages());
}

TEST_F(LedMgrTest, AnIdOutsideTheTableIsReportedAndIgnored)
{
    WidgetTest::AssertCapture asserts;
    Leds()->SetLed(58, true, true, false);
    Leds()->SetLed(-1, true, true, false);
    EXPECT_TRUE(asserts.Reported("(inLedId >= 0) && (inLedId < 58)"));
    EXPECT_TRUE(PanelMessages().empty());
    EXPECT_FALSE(Leds()->GetLed(58));
}

TEST_F(LedMgrTest, AnLedWhoseStateIsOffDoesNotBlink)
{
    Leds()->SetLed(3, false, false, false);
    Leds()->SetBlink(3, 8);
    // Messages from the two calls above are dropped here, so the final check covers the heartbeats
    // alone. Sixteen beats span two periods of 8.
    PanelMessages();
    for (int tick = 0; tick < 16; ++tick)
        Leds()->HeartBeat();
    EXPECT_FALSE(Leds()->IsLit(3));
    EXPECT_TRUE(PanelMessages().empty());
}

TEST_F(LedMgrTest, AnLedLitAtTickZeroOfAPeriodOfEightGoesOffAtSixteen)
{
    // From an LED that is dark in the register: on at tick 8, off at 16, on at 24.
    Leds()->SetLed(5, true, false, false);
    // This clears the register bit directly and leaves the manager's own state on, since an LED
    // whose state is off would not blink at all.
    CLed::Set(LedMgr::GetLedCode(5), false, false, false);
    // Blinking follows the manager's running tick, so the test first moves to a multiple of 16.
    // Without that, the phase would depend on how many beats earlier tests had used.
    while (Leds()->GetTick() % 16 != 0)
        Leds()->HeartBeat();
    Leds()->SetBlink(5, 8);
    std::vector<bool> lit;
    for (int tick = 1; tick <= 24; ++tick) {
        Leds()->HeartBeat();
        if (tick % 8 == 0)
            lit.push_back((CLed::GetBankValue(0) & 0x20) != 0);
    }
    EXPECT_EQ((std::vector<bool>{true, false, true}), lit);
}

TEST_F(LedMgrTest, APeriodBelowOneBecomesOneAndStopBlinkShowsTheSteadyState)
{
    Leds()->SetBlink(7, 0);
    EXPECT_EQ(1, Leds()->GetBlinkPeriod(7));
    Leds()->SetLed(7, true, false, false);
    Leds()->SetBlink(7, 3);
    for (int tick = 0; tick < 7; ++tick)
        Leds()->HeartBeat();
    // The second argument is the state shown once blinking ends, whatever phase the seven beats
    // left.
    Leds()->StopBlink(7, true, false);
    EXPECT_TRUE(Leds()->IsLit(7));
    EXPECT_EQ(LedMgr::kSteady, Leds()->GetBlinkPeriod(7));
}

TEST_F(LedMgrTest, InMultiModeOnlyTheCurrentSlotsLedBlinks)
{
    CPresetManager::sCurrentMode = 1;
    CPresetManager::SetCurrentSlot(2, false);
    Leds()->UpdateSlotLeds();
    EXPECT_EQ(8, Leds()->GetBlinkPeriod(25));
    for (int32_t led : {24, 26, 27})
        EXPECT_EQ(LedMgr::kSteady, Leds()->GetBlinkPeriod(led)) << led;
    // The mode and the current slot are static state, so they are put back for the tests that
    // follow.
    CPresetManager::sCurrentMode = 0;
    CPresetManager::SetCurrentSlot(1, false);
}

TEST_F(LedMgrTest, TheIOThreadSetsTheDspBarsWhileTheUIThreadBlinks)
{
    for (int32_t led : {0, 1, 2})
        Leds()->SetLed(led, true, false, false);
    Leds()->SetBlink(0, 1);
    Leds()->SetBlink(1, 2);
    std::thread io([] {
        for (int round = 0; round < 200; ++round)
            for (int32_t led = 8; led <= 15; ++led)
                LedMgr::GetInstance()->SetLed(led, (round + led) % 2 == 0, led == 15, true);
    });
    for (int tick = 0; tick < 200; ++tick)
        Leds()->HeartBeat();
    io.join();
    // The last round is 199, so the odd LEDs 9, 11, 13 and 15 must be lit. The join above has to
    // come first, because the bank is final only when the IO thread has ended.
    uint8_t expected = 0;
    for (int32_t led = 8; led <= 15; ++led)
        if ((199 + led) % 2 == 0)
            expected = static_cast<uint8_t>(expected | (LedMgr::GetLedCode(led) >> 8));
    EXPECT_EQ(expected, CLed::GetBankValue(1)) << "the IO thread's last writes are all in the bank";
    Leds()->StopBlink(0, false, false);
    Leds()->StopBlink(1, false, false);
}

}  // namespace
}  // namespace UC
