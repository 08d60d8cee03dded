// The panel LEDs that follow the instrument's state, as the panel peer receives them: the slot keys
// after a load (with, after a multi load, the pick-up of the pots the load rebinds), the hold LED
// after every hold change of the current slot, and the DSP level bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

class PanelLedsOnTheBoardTest : public RunnerSessionFixture
{
protected:
    // Banks of the LEDs looked at: the DSP bars (select 0x01), the slot keys (0x08), hold (0x40).
    static constexpr int kDspBarBank = 1;
    static constexpr int kSlotKeyBank = 3;
    static constexpr int kHoldBank = 6;
    static constexpr int kHoldBit = 0x80;

    struct BankMessage
    {
        double ms;
        int value;
    };
    // The "leds log" messages of one bank, in the order the panel received them.
    static std::vector<BankMessage> BankMessages(const std::string& inOut, int inBank)
    {
        std::vector<BankMessage> messages;
        const std::string head = "led message bank " + std::to_string(inBank) + ": ";
        for (const std::string& line : Lines(inOut, head)) {
            const size_t at = line.find(head) + head.size();
            messages.push_back({std::atof(line.c_str() + line.find(" at ", at) + 4),
                                static_cast<int>(std::strtoul(line.substr(at, 2).c_str(), nullptr, 16))});
        }
        return messages;
    }
    // How often slot 1's key (bit 3) changed in the messages from inFromMs to inToMs.
    static int SlotOneChanges(const std::vector<BankMessage>& inMessages, double inFromMs, double inToMs)
    {
        int changes = 0;
        int last = -1;
        for (const BankMessage& message : inMessages) {
            if (message.ms < inFromMs || message.ms > inToMs)
                continue;
            changes += last != -1 && (message.value & 0x08) != last ? 1 : 0;
            last = message.value & 0x08;
        }
        return changes;
    }
    // The bank's value after the last message at or before inMs; -1 when none came by then.
    static int BankAt(const std::vector<BankMessage>& inMessages, double inMs)
    {
        int value = -1;
        for (const BankMessage& message : inMessages)
            if (message.ms <= inMs)
                value = message.value;
        return value;
    }
};

TEST_F(PanelLedsOnTheBoardTest, AfterAProgramLoadTheSlotKeyOfTheMultiStopsBlinking)
{
    // Program 5 has output 1, so its slot key is lit in program mode.
    WriteProgram(5, [](UC::CProgramPreset& program) { program.SetModuleType(22, 0); });
    // The start-up multi makes slot 1 the current slot, its key blinking (8 ticks of 60 ms); program
    // 5 follows at 1500 ms.
    const std::string out = Run(BootScript() + At(1500, "preset 5") + At(4500, "leds log") + At(4600, "end"));
    const std::vector<BankMessage> keys = BankMessages(out, kSlotKeyBank);
    // The load's own messages are sent by 1800 ms; from then the key is steady.
    EXPECT_LE(2, SlotOneChanges(keys, 0, 1500)) << "slot 1 blinks in the multi: " << out;
    EXPECT_EQ(0, SlotOneChanges(keys, 1800, 4500)) << out;
    EXPECT_NE(-1, BankAt(keys, 1800)) << "the load sent the slot keys' bank";
}

TEST_F(PanelLedsOnTheBoardTest, ANewMultiMadeOnTheSlotsPageBlinksTheKeyOfItsSlotOne)
{
    // Program 5 with output 1 lights slot 1's key steadily; SLOTS (group button 172), Right and OK
    // on the prompt make a new multi around it at 2300 ms.
    WriteProgram(5, [](UC::CProgramPreset& program) { program.SetModuleType(22, 0); });
    const std::string out = Run(BootScript() + At(1500, "preset 5") + Press(1900, 172) + Press(2100, 207) +
                                Press(2300, 190) + At(4500, "leds log") + At(4600, "end"));
    const std::vector<BankMessage> keys = BankMessages(out, kSlotKeyBank);
    EXPECT_EQ(0, SlotOneChanges(keys, 1800, 2300)) << "steady in program mode: " << out;
    EXPECT_LE(2, SlotOneChanges(keys, 2300, 4500)) << "blinking as the multi's current slot: " << out;
}

TEST_F(PanelLedsOnTheBoardTest, TheMuteButtonOfOutputOneTogglesItsSlotKey)
{
    // Program 5 has output 1, its key lit; mute button 1 (193) mutes it, a second press unmutes it.
    WriteProgram(5, [](UC::CProgramPreset& program) { program.SetModuleType(22, 0); });
    const std::string out = Run(BootScript() + At(1500, "preset 5") + Press(2000, 193) + Press(2300, 193) +
                                At(2600, "leds log") + At(2700, "end"));
    const std::vector<BankMessage> keys = BankMessages(out, kSlotKeyBank);
    const struct { double ms; bool lit; } expected[] = {{1950, true}, {2250, false}, {2550, true}};
    for (const auto& e : expected) {
        const int bank = BankAt(keys, e.ms);
        ASSERT_NE(-1, bank) << e.ms << out;
        EXPECT_EQ(e.lit, (bank & 0x08) != 0) << "at " << e.ms << " ms: " << out;
    }
}

TEST_F(PanelLedsOnTheBoardTest, TheHoldLedFollowsTheHoldSwitchTheSustainPedalAndMidiControlSixtyFour)
{
    // The start-up multi with program 0 on slot 1, its zone taking the foot switch.
    WriteProgram(0, [](UC::CProgramPreset&) {});
    WriteMulti(1000, {0});
    // Hold switch pressed twice, the sustain pedal down and up, control change 64 on and off.
    const std::string out =
        Run(BootScript() + Press(2000, 132) + Press(2300, 132) + At(2600, "panel 128 1 0") + At(2900, "panel 128 0 0") +
            At(3200, "midi 0xb0 0x40 0x7f") + At(3500, "midi 0xb0 0x40 0x00") + At(3800, "leds log") + At(3900, "end"));
    const std::vector<BankMessage> hold = BankMessages(out, kHoldBank);
    const struct { double ms; bool lit; } expected[] = {
        {2250, true}, {2550, false}, {2850, true}, {3150, false}, {3450, true}, {3750, false},
    };
    for (const auto& e : expected) {
        const int bank = BankAt(hold, e.ms);
        ASSERT_NE(-1, bank) << e.ms << out;
        EXPECT_EQ(e.lit, (bank & kHoldBit) != 0) << "at " << e.ms << " ms: " << out;
    }
}

TEST_F(PanelLedsOnTheBoardTest, ALevelBarsStatusLightsBothBarsFromTheirLastLedInOneTransfer)
{
    // Heights 2 and 4: LEDs 11 and 10 (bits 4 and 5) and 15 to 12 (bits 0 to 3); then 0 and 1.
    const std::string out = Run(BootScript() + At(2000, "leds log") + At(2100, "dsp 0x34 7 2 4") + At(2200, "leds log") +
                                At(2300, "dsp 0x34 7 0 1") + At(2400, "leds log") + At(2500, "end"));
    const std::vector<BankMessage> bars = BankMessages(out, kDspBarBank);
    std::vector<int> afterBoot;
    for (const BankMessage& message : bars)
        if (message.ms >= 2000)
            afterBoot.push_back(message.value);
    EXPECT_EQ((std::vector<int>{0x3F, 0x01}), afterBoot) << "one bank message a status: " << out;
}

TEST_F(PanelLedsOnTheBoardTest, AMultiLoadLightsItsSlotKeysAndArmsThePickUpOfThePotsOnTheLoadedValues)
{
    ASSERT_TRUE(SetSettingInEeprom(kGlobalSettings, 2, 0)) << "Knob Mode 0";
    // Program 5 has the four outputs and pot 18's parameter (module 59, parameter 25) at 8192, program
    // 6 the parameter at 4000; multi 1005 plays 6 on slot 1 and 5 on slot 2, slots 3 and 4 empty.
    WriteProgram(5, [](UC::CProgramPreset& program) {
        for (int output = 0; output < 4; ++output)
            program.SetModuleType(22 + output, 0);
    });
    WriteProgram(6, [](UC::CProgramPreset& program) { program.SetModuleWord(59, 25, 4000); });
    WriteMulti(1005, {6, 5});
    // Pot 18 at inValue (its 12-bit reading times 4).
    const auto pot = [](int inMs, int inValue) {
        return At(inMs, "panel 18 " + std::to_string(inValue / 4 >> 8) + " " + std::to_string(inValue / 4 & 0xFF));
    };
    // In program 5 the pot reaches 8192 and then drives the parameter to where the case leaves it;
    // after the multi load at 2300 ms two readings stay on that side of 4000, the third crosses it
    // and the fourth, at 3300 ms, is the first to send.
    const struct { const char* side; int before; std::vector<int> after; } cases[] = {
        {"above", 12000, {10000, 6000, 3000, 2000}},
        {"below", 1000, {2000, 3000, 5000, 6000}},
    };
    for (const auto& c : cases) {
        std::string script = BootScript() + At(1500, "preset 5") + pot(2000, 8192) + pot(2100, c.before) + At(2300, "preset 1005");
        for (size_t i = 0; i < c.after.size(); ++i)
            script += pot(3000 + 100 * static_cast<int>(i), c.after[i]);
        const std::string out = Run(script + At(4000, "leds log") + At(4000, "dsp log") + At(4100, "end"));
        std::vector<double> sent;
        for (const DspMessage& message : DspReceived(out))
            if (message.bytes.size() > 4 && message.bytes[0] == 0xD4 && message.bytes[1] == 1 && message.bytes[2] == 59 &&
                message.bytes[4] == 20 && message.ms >= 2100)
                sent.push_back(message.ms);
        ASSERT_EQ(2u, sent.size()) << c.side << ": " << out;
        EXPECT_LT(sent[0], 2300) << c.side << ": the pot drives program 5 before the load";
        EXPECT_GE(sent[1], 3300) << c.side << ": only the reading after the one that crossed 4000 sends";

        const std::vector<BankMessage> keys = BankMessages(out, kSlotKeyBank);
        EXPECT_EQ(0x0F, BankAt(keys, 2299) & 0x0F) << c.side << ": program 5 lights all four keys: " << out;
        const auto firstOfLoad = std::find_if(keys.begin(), keys.end(), [](const BankMessage& m) { return m.ms >= 2300; });
        ASSERT_NE(keys.end(), firstOfLoad) << out;
        EXPECT_EQ(0, firstOfLoad->value & 0x0F) << c.side << ": the load puts the four keys out first: " << out;
        // From 2600 ms the load is done (bits 3 to 0: slots 1 to 4): slot 2's key steady on, 3 and 4
        // off, slot 1's blinking.
        for (const BankMessage& message : keys) {
            if (message.ms >= 2600) {
                EXPECT_EQ(0x04, message.value & 0x07) << c.side << " at " << message.ms << " ms: " << out;
            }
        }
        EXPECT_NE(-1, BankAt(keys, 2600)) << out;
        EXPECT_LE(2, SlotOneChanges(keys, 2600, 4000)) << c.side << ": the current slot's key blinks: " << out;
    }
}

#endif

}  // namespace
