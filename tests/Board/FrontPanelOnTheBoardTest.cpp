// The front panel on the simulated board, through the runner: a pot's DSP message leaves in the IO
// cycle that read its panel word, in "Knob Mode" 0 a pot picks its value up after a load, the
// numeric keys and the entry's pause load a program, and the save popup's modal lock leaves only
// the navigation keys, SAVE and panic working.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

class FrontPanelOnTheBoardTest : public RunnerSessionFixture
{
protected:
    // Boots the instrument, closes the owner-name popup of the first display and, when asked,
    // loads a program at 1500 ms; then the script.
    std::string Boot(const std::string& inScript, int inProgram = -1)
    {
        std::string script = BootScript();
        if (inProgram >= 0)
            script += "at 1500 preset " + std::to_string(inProgram) + "\n";
        return Run(script + inScript);
    }

    // Programs inNumbers in the root's library, each the default program.
    void WritePrograms(const std::vector<int>& inNumbers)
    {
        const std::string folder = mRoot + "/mnt/DataFiles/Programs";
        std::filesystem::create_directories(folder);
        for (int number : inNumbers)
            std::filesystem::copy_file(std::string(RZ_SOURCE_DIR) + "/tests/HighLevel/programs/default.kvx",
                                       folder + "/P" + std::to_string(number));
    }

    // The first multi (file M0) as the default one (program 0 on slot 1, every slot on zone 1), with
    // zone 2 active on inSecondZoneChannel too.
    void WriteFirstMulti(int inSecondZoneChannel)
    {
        uint8_t image[UC::CPresetManager::kMultiFileSize + 1];
        uint8_t header[UC::kMultiInfoSize];
        ASSERT_EQ(UC::CPresetManager::kMultiFileSize, UC::CPresetManager::MakeDefaultMultiImage(image, sizeof image, header));
        const int zones = UC::CPresetManager::kMultiFileSize - 2 * UC::kZonesChunkWords;
        const auto setWord = [&](int inWord, int inValue) {
            image[zones + 2 * inWord] = static_cast<uint8_t>(inValue);
            image[zones + 2 * inWord + 1] = static_cast<uint8_t>(inValue >> 8);
        };
        setWord(UC::ZoneWord(1, UC::kZoneActive), 1);
        setWord(UC::ZoneWord(1, UC::kZoneMidiChannel), inSecondZoneChannel);
        setWord(UC::kSlotZoneWord + 1, 2);
        const std::string folder = mRoot + "/mnt/DataFiles/Multis";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/M0", std::ios::binary)
            .write(reinterpret_cast<const char*>(image), UC::CPresetManager::kMultiFileSize);
    }


    struct Received
    {
        double ms;
        std::string bytes;
        int cycle;
    };
    // The "dsp log" lines of received messages that start with inHead (hex bytes).
    static std::vector<Received> DspReceived(const std::string& inOut, const std::string& inHead)
    {
        std::vector<Received> found;
        for (const std::string& line : Lines(inOut, "dsp received at ")) {
            const size_t colon = line.find(" ms: ");
            const size_t tick = line.rfind(" (tick ");
            const size_t cycle = line.rfind(", cycle ");
            if (colon == std::string::npos || tick == std::string::npos || line.compare(colon + 5, inHead.size(), inHead) != 0)
                continue;
            found.push_back({std::atof(line.c_str() + 16), line.substr(colon + 5, tick - colon - 5),
                             cycle == std::string::npos ? 0 : std::atoi(line.c_str() + cycle + 8)});
        }
        return found;
    }
    // The cycle of each "panel log" line of words that start with inHead ("a5 00 08").
    static std::vector<int> PanelCycles(const std::string& inOut, const std::string& inHead)
    {
        std::vector<int> cycles;
        for (const std::string& line : Lines(inOut, "panel word " + inHead))
            cycles.push_back(std::atoi(line.c_str() + line.find(" read in cycle ") + 15));
        return cycles;
    }
};

TEST_F(FrontPanelOnTheBoardTest, APotsMessageLeavesInTheIOCycleThatReadItsPanelWord)
{
    const std::string out = Boot(At(1600, "panel 0 8 0") + At(1700, "panel 0 12 0") + At(1800, "panel 1 8 0") +
                                 At(1900, "dsp log") + At(1900, "panel log") + At(2000, "end"));
    const std::vector<int> potCycles = {PanelCycles(out, "a5 00 08 00").at(0), PanelCycles(out, "a5 00 0c 00").at(0),
                                        PanelCycles(out, "a5 01 08 00").at(0)};
    std::vector<int> dspCycles;
    for (const char* head : {"d4 00 5b 01 02", "d4 00 5b 01 03"})
        for (const Received& message : DspReceived(out, head))
            if (message.ms >= 1600)
                dspCycles.push_back(message.cycle);
    ASSERT_EQ(3u, dspCycles.size()) << out;
    EXPECT_EQ(potCycles, dspCycles) << "each reading's 0xD4 goes out in the cycle that read it";
    EXPECT_LT(0, potCycles[0]);
    EXPECT_LT(potCycles[0], potCycles[1]);
}

TEST_F(FrontPanelOnTheBoardTest, InKnobModeZeroAfterALoadOnlyTheReadingBeyondTheValueSends)
{
    ASSERT_TRUE(SetSettingInEeprom(kGlobalSettings, 2, 0)) << "Knob Mode 0";
    WritePrograms({5});
    // Pot 18 drives word 20 of module 59 in slot 1, 8192 in the default program. Readings (12 bits,
    // times 4) 2000, 6000 and 8188 lie below it, 8192 reaches it, 9000 is the next.
    const std::string out = Boot(At(2500, "panel 18 1 0xf4") + At(2600, "panel 18 5 0xdc") + At(2700, "panel 18 7 0xff") +
                                     At(2800, "panel 18 8 0") + At(2900, "panel 18 8 0xca") + At(3000, "dsp log") +
                                     At(3100, "end"),
                                 5);
    const std::vector<Received> sent = DspReceived(out, "d4 01 3b 01 14");
    ASSERT_EQ(1u, sent.size()) << out;
    EXPECT_GE(sent[0].ms, 2900) << "only the reading after the one that reached the value";
}

TEST_F(FrontPanelOnTheBoardTest, SustainWithTwoZonesOnOneChannelEchoesOneControlChange)
{
    // MIDI setting 1, the keyboard mode: 1 sends by the zones.
    ASSERT_TRUE(SetSettingInEeprom(kMidiSettings, 1, 1));
    WritePrograms({0});
    const struct { int secondChannel; std::vector<std::string> echoes; } cases[] = {
        {1, {"host receives b0 40 7f"}},
        {2, {"host receives b0 40 7f", "host receives b1 40 7f"}},
    };
    for (const auto& c : cases) {
        WriteFirstMulti(c.secondChannel);
        const std::string out = Boot(At(1600, "panel 128 1 0") + At(1700, "dsp log") + At(1800, "end"));
        EXPECT_EQ(c.echoes, Lines(out, "host receives b")) << "second zone on channel " << c.secondChannel << out;
        EXPECT_EQ(1u, DspReceived(out, "12 b").size()) << "one MIDI event to the DSPs";
    }
}

// The desktop model's pedals reach the slot that the global channel plays (slot 1 of the first multi),
// the host getting their control changes as before; the keyboard model with "Keyboard Mode " 0 (local
// off) keeps its setting: the pedals reach no slot.
TEST_F(FrontPanelOnTheBoardTest, TheDesktopPedalsReachTheSlotOfTheGlobalChannel)
{
    const std::string pedals = At(1600, "panel 128 1 0") + At(1700, "panel 23 8 0") + At(1800, "dsp log") + At(1900, "end");
    const std::string desktop = Boot(pedals);
    EXPECT_EQ(1u, DspReceived(desktop, "12 b1 40 7f").size()) << desktop;
    EXPECT_EQ(1u, DspReceived(desktop, "12 b1 04 40").size()) << desktop;
    EXPECT_EQ((std::vector<std::string>{"host receives b0 40 7f", "host receives b0 04 40"}), Lines(desktop, "host receives b"));

    std::ofstream(mRoot + "/mnt/Bin/Keyboard.conf") << "Keyboard model\n";
    std::filesystem::remove(mRoot + "/eeprom.bin");
    ASSERT_TRUE(SetSettingInEeprom(kMidiSettings, 1, 0));
    const std::string keyboard = Boot(pedals);
    EXPECT_EQ(1u, DspReceived(keyboard, "12 b0 40 7f").size()) << keyboard;
    EXPECT_EQ(1u, DspReceived(keyboard, "12 b0 04 40").size()) << keyboard;
}

TEST_F(FrontPanelOnTheBoardTest, KeysOneAndTwoAndTheEntrysPauseLoadProgramTwelve)
{
    WritePrograms({5, 1, 12});
    const std::string out = Boot(Press(2500, 177) + Press(2600, 178) + At(4500, "dsp log") + At(4600, "end"), 5);
    ASSERT_EQ(1u, DspReceived(out, "21 00 00 05").size()) << "program 5, below 100, is current: " << out;
    EXPECT_TRUE(DspReceived(out, "21 00 00 01").empty()) << "the first digit loads nothing";
    const std::vector<Received> twelve = DspReceived(out, "21 00 00 0c");
    ASSERT_EQ(1u, twelve.size()) << out;
    // The entry ends 23 heart beats of 60 ms after the last digit.
    EXPECT_GT(twelve[0].ms, 2600 + 22 * 60);
    EXPECT_LT(twelve[0].ms, 2600 + 26 * 60);
    EXPECT_EQ(1u, Lines(out, "preset manager: current preset 12").size()) << out;
}

TEST_F(FrontPanelOnTheBoardTest, WhileTheSavePopupIsOpenOnlyNavigationSaveAndPanicWork)
{
    WritePrograms({5, 1});
    const std::string out =
        Boot(At(2400, "leds log") + Press(2500, 188) + At(2600, "panel 18 8 0") + Press(2700, 135) + Press(2800, 177) + Press(2900, 205) +
                 Press(3000, 171) + At(4400, "leds log") + Press(4500, 167) + At(4600, "panel 18 12 0") + Press(4700, 171) +
                 At(4800, "leds log") + At(4900, "dsp log") + At(4900, "panel log") + At(5000, "end"),
             5);
    const std::vector<Received> pot = DspReceived(out, "d4 01 3b 01 14");
    ASSERT_EQ(1u, pot.size()) << "pot 18 is dead while the popup is open: " << out;
    EXPECT_GE(pot[0].ms, 4600);
    const std::vector<Received> panic = DspReceived(out, "2d 00 00 00");
    ASSERT_EQ(1u, panic.size()) << out;
    EXPECT_EQ(PanelCycles(out, "a5 87 01").at(0), panic[0].cycle) << "panic acts at once";
    EXPECT_TRUE(DspReceived(out, "21 00 00 01").empty()) << "the numeric keys reach no preset entry";
    EXPECT_EQ(1u, Lines(out, "preset manager: current preset 5").size()) << out;
    const std::vector<LedLook> looks = LedLooks(out);
    ASSERT_EQ(3u, looks.size()) << out;
    EXPECT_TRUE(looks[1].groupBank.empty()) << "the group button is dead, the arrow went to the popup";
    EXPECT_EQ(std::vector<std::string>{"08"}, looks[2].groupBank) << "F8 closed the popup and ended the lock";
}

#endif

}  // namespace
