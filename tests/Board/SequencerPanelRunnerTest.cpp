// The sequencer's panel through the runner, on a root whose first multi plays one program naming
// pattern B3 in one slot: the lock, step and step-encoder controls as the DSP peer receives them,
// the start and stop notes, the encoder's messages on the LCD, the page keys and the step clock's
// position on the step LEDs at the panel peer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Board/Sim/DataPartition.h"
#include "Platform/Paths.h"
#include "Board/Peers/PanelPeer.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset_DefaultImage.h"
#include "HighLevel/LedMgr.h"
#include "HighLevel/PresetFiles.h"
#include "HighLevel/PresetHeaderRecords.h"
#include "HighLevel/SeqPattern.h"
#include "HighLevel/SeqPatternRecord.h"
#include "HighLevel/SequenceManager.h"
#include "tests/Board/RunnerSessionFixture.h"
#include "tests/LowLevel/DisplayGolden.h"

namespace {

#ifdef RZ_RZBOARD

using Bytes = std::vector<uint8_t>;

constexpr int kProgram = 5;
constexpr int kBankB = 1;
constexpr int kPattern3 = 2;
constexpr int kProgramInfoInFile = 11;
constexpr int kAutoStartSetting = 10;
constexpr int kStartKeySetting = 11;

class SequencerPanelRunnerTest : public RunnerSessionFixture
{
protected:
    // Bank files of default patterns, program 5 naming B3, and multi 0 playing it in slot inSlot
    // (0..3) alone; the current slot is then inSlot + 1.
    void PrepareLibrary(int inSlot)
    {
        std::filesystem::create_directories(mRoot + "/mnt/DataFiles/Programs");
        std::filesystem::create_directories(mRoot + "/mnt/DataFiles/Multis");
        UC::Platform::SetRoot(mRoot);
        UC::Board::DataPartition::WriteMissingBankFiles();
        Bytes program(UC::kDefaultProgramImageSize + 64);
        program.resize(static_cast<size_t>(UC::MakeDefaultProgramImage(program.data(), static_cast<int32_t>(program.size()),
                                                                         nullptr, true)));
        ASSERT_GT(program.size(), 75u);
        program[kProgramInfoInFile + UC::kProgramInfoBank] = kBankB;
        program[kProgramInfoInFile + UC::kProgramInfoPattern] = kPattern3;
        Write(UC::ProgramFilePath(kProgram), program);
        Bytes multi(UC::CPresetManager::kMultiFileSize + 1);
        ASSERT_GT(UC::CPresetManager::MakeDefaultMultiImage(multi.data(), static_cast<int32_t>(multi.size()), nullptr), 0);
        multi.resize(UC::CPresetManager::kMultiFileSize);
        uint8_t* info = &multi[UC::CPresetManager::kMultiMagicSize];
        for (int slot = 0; slot < 4; ++slot)
            UC::CPresetManager::SetMultiSlotProgram(info, slot, slot == inSlot ? kProgram : -1);
        // The slot holds the UID of the program file, which the runner's header table takes.
        std::memcpy(info + UC::kMultiInfoSlotUIDs + UC::kPresetUIDBytes * inSlot,
                    &program[kProgramInfoInFile + UC::kProgramInfoUID], UC::kPresetUIDBytes);
        Write(UC::MultiFilePath(0), multi);
    }

    void Write(const std::string& inPath, const Bytes& inBytes) const
    {
        std::ofstream file(mRoot + inPath, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(inBytes.data()), static_cast<std::streamsize>(inBytes.size()));
    }

    // The start settings in the EEPROM image (global settings record).
    void SetAutoStart(int16_t inAutoStart, int16_t inKey)
    {
        ASSERT_TRUE(SetSettingInEeprom(kGlobalSettings, kAutoStartSetting, inAutoStart));
        ASSERT_TRUE(SetSettingInEeprom(kGlobalSettings, kStartKeySetting, inKey));
    }

    // Boots the instrument and closes the owner-name dialog of the first display with EXIT.
    std::string Boot(const std::string& inScript) { return Run(BootScript() + inScript); }

    // An encoder turn of one step.

    // The messages the DSP peer received after inFromMs, from "dsp log".
    static std::vector<Bytes> DspReceived(const std::string& inOut, double inFromMs = 0)
    {
        std::vector<Bytes> messages;
        for (const std::string& line : Lines(inOut, "dsp received at ")) {
            double at = 0;
            if (std::sscanf(line.c_str(), "dsp received at %lf ms:", &at) != 1 || at < inFromMs)
                continue;
            const size_t from = line.find(": ") + 2;
            std::istringstream hex(line.substr(from, line.find(" (tick") - from));
            Bytes bytes;
            for (unsigned value; hex >> std::hex >> value;)
                bytes.push_back(static_cast<uint8_t>(value));
            messages.push_back(bytes);
        }
        return messages;
    }

    // The parameter messages (0xD4) for (target, module): target, module and the first word index.
    static std::vector<Bytes> ParameterMessages(const std::vector<Bytes>& inMessages, int inTarget, int inModule)
    {
        std::vector<Bytes> found;
        for (const Bytes& message : inMessages)
            if (message.size() >= 12 && message[0] == 0xD4 && message[1] == inTarget && message[2] == inModule)
                found.push_back(message);
        return found;
    }

    // The inside of the value popup (315 x 26 at (2, 203)), everything else blanked: the page
    // under it and around its rounded corners belongs to the page tests.
    static std::vector<UC::Colour> PopupOf(const std::vector<UC::Colour>& inScreen)
    {
        std::vector<UC::Colour> popup(inScreen.size(), 0);
        for (int y = kPopupY; y < kPopupY + kPopupHeight; ++y)
            for (int x = kPopupX; x < kPopupX + kPopupWidth; ++x)
                popup[static_cast<size_t>(y * UC::kScreenWidth + x)] = inScreen[static_cast<size_t>(y * UC::kScreenWidth + x)];
        return popup;
    }
    static constexpr int kPopupX = 6;
    static constexpr int kPopupY = 207;
    static constexpr int kPopupWidth = 307;
    static constexpr int kPopupHeight = 18;

    // Whether LED inLed is lit in a "led banks 0..7:" line.
    static bool Lit(const std::string& inBanks, int inLed)
    {
        const UC::LedCode code = UC::LedMgr::GetLedCode(inLed);
        const int bank = UC::Board::CPanelPeer::BankOfSelect(static_cast<uint8_t>(code & 0xFF));
        unsigned value = 0;
        std::sscanf(inBanks.c_str() + std::strlen("led banks 0..7:") + 3 * static_cast<size_t>(bank), " %02x", &value);
        return (value & (code >> 8)) != 0;
    }
};

TEST_F(SequencerPanelRunnerTest, UnlockStepAndStepEncoderSendTheirPatternWordsAndANewPatternItsChunk)
{
    PrepareLibrary(0);
    const std::string out = Boot(Press(1600, 145) + Press(1800, 141) + Press(2000, 144) + Turn(2200, 77, 1) +
                                 At(2400, "dsp log") + At(2500, "end"));
    // Locked in pattern mode, step 2 chooses pattern B2: its native chunk (71) of the sequence kind.
    const std::vector<Bytes> chunk = DspReceived(out, 1600);
    ASSERT_FALSE(chunk.empty()) << out;
    EXPECT_EQ(chunk[0][0], 0x80 | 71) << out;
    EXPECT_EQ(chunk[0][1], 1);
    EXPECT_EQ(chunk[0][3], 68) << "the sequence module kind";
    // Unlocked, step 1 flips the Trig row word of sequence 1 and encoder 77 turns its first step:
    // each one parameter message for (slot 1, module 72).
    const std::vector<Bytes> step = ParameterMessages(DspReceived(out, 2000), 1, 72);
    ASSERT_EQ(step.size(), 2u) << out;
    EXPECT_EQ(ParameterMessages(DspReceived(out, 2200), 1, 72).size(), 1u) << "the encoder's own";
    EXPECT_NE(step[0][4], step[1][4]) << "two words of the pattern";
    EXPECT_TRUE(ParameterMessages(DspReceived(out, 1800), 1, 72).size() == 2u) << "the unlock itself sends nothing";
}

// Play (131) toggles the slot's "On Off" (3, 55, 7) at the DSP; with auto start the start and
// stop notes of slot 3 (bit 4) on the start key follow it.
TEST_F(SequencerPanelRunnerTest, PlaySendsTheStartAndStopNotesOnlyWithAutoStart)
{
    struct Case
    {
        int16_t autoStart;
        std::vector<Bytes> notes;
    };
    for (const Case& c : {Case{1, {{18, 0x94, 57, 127}, {18, 0x84, 57, 0}}}, Case{0, {}}}) {
        SCOPED_TRACE(c.autoStart);
        SetAutoStart(c.autoStart, 57);
        PrepareLibrary(2);
        const std::string out = Boot(Press(1600, 131) + Press(1800, 131) + At(2000, "dsp log") + At(2100, "end"));
        const std::vector<Bytes> received = DspReceived(out, 1600);
        std::vector<Bytes> notes;
        for (const Bytes& message : received)
            if (message.size() >= 4 && message[0] == 18)
                notes.push_back(Bytes(message.begin(), message.begin() + 4));
        EXPECT_EQ(notes, c.notes) << out;
        const std::vector<Bytes> onOff = ParameterMessages(received, 3, 55);
        ASSERT_EQ(onOff.size(), 2u) << out;
        EXPECT_EQ(onOff[0][4], onOff[1][4]) << "one word, twice";
        EXPECT_TRUE(ParameterMessages(received, 3, 72).empty());
        EXPECT_TRUE(ParameterMessages(received, 1, 55).empty()) << "only the current slot's";
    }
}

// The step encoder's two messages in the value popup, and switch 137 through SEQ1, SEQ2, SEQ3
// and GROOVE, shown by the lock LED and the sequence LEDs at the panel peer.
TEST_F(SequencerPanelRunnerTest, TheStepEncoderExplainsItselfAndThePageKeyCyclesTheSequencePages)
{
    PrepareLibrary(0);
    std::string script = Turn(1600, 77, 1) + At(1700, "screenshot " + mRoot + "/locked.png");
    for (int press = 0; press < 4; ++press)
        script += Press(3600 + 300 * press, 137) + At(3800 + 300 * press, "leds");
    script += Turn(5000, 77, 1) + At(5100, "screenshot " + mRoot + "/pattern.png") + At(5200, "end");
    const std::string out = Boot(script);
    const std::vector<std::string> looks = Lines(out, "led banks 0..7:");
    ASSERT_EQ(looks.size(), 4u) << out;
    // The first press unlocks (the lock LED goes off) and shows SEQ1.
    const int selected[4] = {20, 21, 22, 19};
    for (int press = 0; press < 4; ++press) {
        SCOPED_TRACE(press);
        EXPECT_FALSE(Lit(looks[press], 53)) << looks[press];
        for (int led = 19; led <= 22; ++led)
            EXPECT_EQ(Lit(looks[press], led), led == selected[press]) << led << " " << looks[press];
    }
    std::string error;
    for (const char* name : {"locked", "pattern"}) {
        const std::vector<UC::Colour> screen = UC::DisplayTest::ReadPng(mRoot + "/" + name + ".png", error);
        ASSERT_FALSE(screen.empty()) << error << out;
        const std::vector<UC::Colour> popup = PopupOf(screen);
        const std::string golden = std::string("SeqStepEncoderPopup-") + name;
        if (UC::DisplayTest::Updating()) {
            UC::DisplayTest::WritePng(UC::DisplayTest::GoldenPath(golden + ".png"), popup);
            continue;
        }
        EXPECT_TRUE(popup == UC::DisplayTest::ReadPng(UC::DisplayTest::GoldenPath(golden + ".png"), error))
            << golden << " " << error;
    }
}

// At a step period of 100 ms the step LED of each reported position is inverted from the report
// until the next one; pattern B3's own LED (33) shows through. A stop refreshes all step LEDs.
TEST_F(SequencerPanelRunnerTest, TheStepClockInvertsOneStepLedAtATimeAtThePanelPeer)
{
    PrepareLibrary(0);
    // A stop report first brings the step LEDs to the pattern's state.
    std::string script = At(1900, "dsp 0x36 1 0xff 1") + At(2000, "seqclock start 1 100 4");
    for (int look = 0; look < 5; ++look)
        script += At(2150 + 100 * look, "leds");
    script += At(2620, "seqclock stop 1") + At(2700, "leds") + At(2800, "end");
    const std::string out = Boot(script);
    const std::vector<std::string> looks = Lines(out, "led banks 0..7:");
    ASSERT_EQ(looks.size(), 6u) << out;
    // Position 0, 1, 2, 3, 0 at 2100, 2200, ... ms.
    const int position[5] = {0, 1, 2, 3, 0};
    for (int look = 0; look < 5; ++look) {
        SCOPED_TRACE(look);
        for (int step = 0; step < 16; ++step) {
            const bool own = step == kPattern3;
            EXPECT_EQ(Lit(looks[look], 31 + step), own != (step == position[look])) << step << " " << looks[look];
        }
    }
    for (int step = 0; step < 16; ++step)
        EXPECT_EQ(Lit(looks[5], 31 + step), step == kPattern3) << step << " after the stop: " << looks[5];
}

// Positions of a slot that is not current, beyond the steps or in the half not shown change no
// LED; a pattern chosen while playing blinks until the DSP's report at the wrap commits it.
TEST_F(SequencerPanelRunnerTest, OnlyTheShownStepsOfTheCurrentSlotLightAndAWaitingChangeCommitsAtTheWrap)
{
    PrepareLibrary(0);
    // Slot 2 is not current and 32 is no step; unlocked, step 20 lies in the half not shown.
    std::string script = At(1600, "leds") + At(1650, "seqclock start 2 50 4") + At(1700, "dsp 0x36 1 32 1") +
                         At(1750, "leds") + At(1760, "seqclock stop 2") + Press(1800, 141) + At(1900, "leds") +
                         At(1950, "dsp 0x36 1 20 1") + At(2000, "leds") + Press(2100, 141) +
                         At(2300, "dsp 0x36 1 0xff 1");
    // Playing a loop of 2 steps (LEDs 31 and 32) from 3500 ms; step 10 chooses pattern B10 (LED 40),
    // which waits for the DSP's report at the wrap, at 5500 ms.
    script += At(2500, "seqclock start 1 1000 2") + Press(3550, 153);
    for (int look = 0; look < 18; ++look)
        script += At(3600 + 100 * look, "leds");
    for (int look = 0; look < 4; ++look)
        script += At(5600 + 200 * look, "leds");
    script += At(6400, "end");
    const std::string out = Boot(script);
    const std::vector<std::string> looks = Lines(out, "led banks 0..7:");
    ASSERT_EQ(looks.size(), 26u) << out;
    for (int step = 0; step < 16; ++step) {
        EXPECT_EQ(Lit(looks[1], 31 + step), Lit(looks[0], 31 + step)) << "slot 2 and position 32: " << looks[1];
        EXPECT_EQ(Lit(looks[3], 31 + step), Lit(looks[2], 31 + step)) << "the hidden half: " << looks[3];
    }
    bool blinkOn = false;
    bool blinkOff = false;
    for (int look = 4; look < 22; ++look) {
        EXPECT_TRUE(Lit(looks[look], 33)) << "the pattern that plays stays lit: " << looks[look];
        (Lit(looks[look], 40) ? blinkOn : blinkOff) = true;
    }
    EXPECT_TRUE(blinkOn && blinkOff) << "the waiting pattern's LED blinks";
    for (int look = 22; look < 26; ++look) {
        EXPECT_TRUE(Lit(looks[look], 40)) << "committed at the wrap: " << looks[look];
        EXPECT_FALSE(Lit(looks[look], 33)) << looks[look];
    }
}

#endif

}  // namespace
