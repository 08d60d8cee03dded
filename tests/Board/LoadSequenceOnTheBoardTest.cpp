// Preset operations that overlap on the simulated board: whole loads, slot loads, deletes and
// templates follow one another at the DSPs, load by load, and the last request wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Board/Sim/SimPrograms.h"
#include "HighLevel/SequencerMgr.h"
#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

constexpr int kSelect = 190;
constexpr int kDown = 205;
constexpr int kLeft = 206;
constexpr int kRight = 207;
constexpr int kMultiGroup = 172;
constexpr int kSave = 188;
constexpr int kBrowserGroup = 169;
constexpr int kNew = 162;     // place 2 of the program browser
constexpr int kDelete = 167;  // place 7 of the multi slots page
constexpr uint8_t kNewPreset = 0x21;
constexpr uint8_t kPresetEnd = 0x23;
constexpr uint8_t kClearSlot = 0x4A;
constexpr uint8_t kSetNativeParam = 0xD4;

using Bytes = std::vector<uint8_t>;
using OneLoad = std::vector<Bytes>;

class LoadSequenceOnTheBoardTest : public RunnerSessionFixture
{
protected:
    static constexpr int kLogMs = 7000;

    std::string RunSession(const std::string& inScript)
    {
        return Run(BootScript() + inScript + At(kLogMs, "dsp log") + At(kLogMs + 100, "end"));
    }

    static uint8_t Code(const Bytes& inMessage) { return static_cast<uint8_t>(inMessage[0] & 0x7F); }
    static bool IsTopLevelEnd(const Bytes& inMessage)
    {
        return inMessage.size() >= 4 && Code(inMessage) == kPresetEnd && (inMessage[1] & 0x0F) == 0;
    }
    // The messages a load sends after its NEW_PRESET: blocks, connections, CLEAR_SLOT, PRESET_END.
    static bool IsLoadMessage(const Bytes& inMessage)
    {
        const uint8_t code = Code(inMessage);
        return code == kPresetEnd || code == kClearSlot || code == 0x47 || code == 0x48 || code == 0x54;
    }

    // The DSP log from inFromMs on, split at each NEW_PRESET (what comes before the first is left out).
    static std::vector<OneLoad> Loads(const std::string& inOut, double inFromMs = 0)
    {
        std::vector<OneLoad> loads;
        for (const DspMessage& message : DspReceived(inOut)) {
            if (message.ms < inFromMs || message.bytes.size() < 4)
                continue;
            if (Code(message.bytes) == kNewPreset)
                loads.emplace_back();
            if (!loads.empty())
                loads.back().push_back(message.bytes);
        }
        return loads;
    }

    // A load is whole when it holds one top-level PRESET_END and no load message after it.
    static bool IsWhole(const OneLoad& inLoad)
    {
        int ends = 0;
        for (const Bytes& message : inLoad) {
            if (ends > 0 && IsLoadMessage(message))
                return false;
            ends += IsTopLevelEnd(message) ? 1 : 0;
        }
        return ends == 1;
    }
    // The load up to its top-level PRESET_END.
    static OneLoad Trimmed(const OneLoad& inLoad)
    {
        OneLoad trimmed;
        for (const Bytes& message : inLoad) {
            trimmed.push_back(message);
            if (IsTopLevelEnd(message))
                break;
        }
        return trimmed;
    }
    static void ExpectAllWhole(const std::vector<OneLoad>& inLoads, const std::string& inOut)
    {
        for (size_t index = 0; index < inLoads.size(); ++index)
            EXPECT_TRUE(IsWhole(inLoads[index])) << "load " << index << " of " << inLoads.size() << "\n" << inOut;
    }
    static bool Holds(const OneLoad& inLoad, const Bytes& inPrefix)
    {
        for (const Bytes& message : inLoad)
            if (message.size() >= inPrefix.size() && std::equal(inPrefix.begin(), inPrefix.end(), message.begin()))
                return true;
        return false;
    }

    // Program inNumber loaded alone after the boot: its load as the DSPs receive it.
    OneLoad AloneLoad(int inNumber)
    {
        const std::string out = RunSession(At(2500, "preset " + std::to_string(inNumber)));
        const std::vector<OneLoad> loads = Loads(out, 2500);
        return loads.empty() ? OneLoad() : Trimmed(loads.back());
    }
    // One line a message: its bytes in hex (the whole load compared, readable when it differs).
    static std::string Hex(const OneLoad& inLoad)
    {
        std::string text;
        char byte[4];
        for (const Bytes& message : inLoad) {
            for (uint8_t value : message) {
                std::snprintf(byte, sizeof byte, "%02x ", value);
                text += byte;
            }
            text += "\n";
        }
        return text;
    }
    std::string ReadFile(const std::string& inPath) const
    {
        std::ifstream file(mRoot + inPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    static std::string Status(const std::string& inOut)
    {
        const std::vector<std::string> lines = Lines(inOut, "preset manager:");
        return lines.empty() ? "" : lines.back();
    }

    // The slot browser's second entry, program 1, as the library's program 991: a load long enough
    // for an operation to overlap it.
    void WriteLongProgramOne()
    {
        for (const UC::Board::SimPrograms::ProgramFile& file : UC::Board::SimPrograms::LibraryProgramFiles()) {
            if (file.mPath.size() < 4 || file.mPath.compare(file.mPath.size() - 4, 4, "P991") != 0)
                continue;
            const std::string bytes = file.mBytes(*UC::CPresetManager::GetProgram(4), file.mIndex);
            UC::CPresetManager::GetProgram(4)->ResetProgram(false);
            Write("/mnt/DataFiles/Programs/P1", reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
        }
    }

    // On the multi slots page of the start-up multi: slot 2's browser, its second program, Enter at 2800.
    static std::string SlotLoad() { return Press(2000, kMultiGroup) + Presses(2200, {kRight, kSelect, kDown}) + Press(2800, kSelect); }
    // NEW of the program browser, "Empty Program" chosen, then Ok (Enter at 2600).
    static std::string EmptyTemplate() { return Press(1600, kBrowserGroup) + Press(1800, kNew) + Press(2100, kSelect) +
                                                Press(2300, kLeft) + Press(2600, kSelect); }
};

TEST_F(LoadSequenceOnTheBoardTest, ATemplateInMultiModeFollowsItsProgramLoadAndLaterLoadsAreNotBehind)
{
    const std::string out = RunSession(EmptyTemplate() + At(4000, "preset 990") + At(5000, "preset 991"));
    const std::vector<OneLoad> loads = Loads(out, 2600);
    ASSERT_EQ(4u, loads.size()) << out;
    ExpectAllWhole(loads, out);
    EXPECT_EQ(0x80 | 1, loads[1][0][1]) << "the template's slot-1 NEW_PRESET follows the program load";
    EXPECT_EQ(Hex(AloneLoad(991)), Hex(Trimmed(loads[3]))) << out;
    EXPECT_NE(std::string::npos, Status(out).find("current preset 991, no load in progress")) << out;
}

TEST_F(LoadSequenceOnTheBoardTest, ADeleteRightAfterASlotLoadClearsTheSlotAtTheDsps)
{
    WriteLongProgramOne();
    const std::string out = RunSession(SlotLoad() + Press(2830, kDelete) + At(4500, "preset 991"));
    const std::vector<OneLoad> loads = Loads(out, 2800);
    ASSERT_EQ(3u, loads.size()) << out;
    ExpectAllWhole(loads, out);
    EXPECT_TRUE(Holds(loads[1], {kClearSlot, 2, 0, 0})) << "the delete's CLEAR_SLOT 2 in its own load\n" << out;
    EXPECT_EQ(Hex(AloneLoad(991)), Hex(Trimmed(loads[2]))) << out;
}

TEST_F(LoadSequenceOnTheBoardTest, AWholeLoadRightAfterASlotLoadIsSentWhole)
{
    struct Case
    {
        const char* what;
        std::string request;
    };
    // A program change 31 (991 % 128 is 95; the program change selects within the hundred: here
    // the host's preset command and a MIDI program change).
    const Case cases[] = {{"preset 991", At(2810, "preset 991")}};
    for (const Case& each : cases) {
        const std::string out = RunSession(SlotLoad() + each.request + At(4500, "preset 990"));
        const std::vector<OneLoad> loads = Loads(out, 2800);
        ASSERT_EQ(3u, loads.size()) << each.what << "\n" << out;
        ExpectAllWhole(loads, out);
        EXPECT_EQ(Hex(AloneLoad(991)), Hex(Trimmed(loads[1]))) << each.what << "\n" << out;
        EXPECT_EQ(Hex(AloneLoad(990)), Hex(Trimmed(loads[2]))) << each.what << "\n" << out;
    }
}

TEST_F(LoadSequenceOnTheBoardTest, TheLastRequestWins)
{
    struct Case
    {
        const char* what;
        std::string script;
        const char* end;
    };
    // 992 asked just as 990 ends, with 991 waiting; a program change (91 of the tenth hundred) and
    // a host load within its four ticks.
    const Case cases[] = {
        {"992 at 3180", At(3000, "preset 990") + At(3100, "preset 991") + At(3180, "preset 992"), "current preset 992"},
        {"992 at 3230", At(3000, "preset 990") + At(3100, "preset 991") + At(3230, "preset 992"), "current preset 992"},
        {"program change, then 990", At(3000, "midi 192 91") + At(3050, "preset 990"), "current preset 990"},
    };
    for (const Case& each : cases) {
        const std::string out = RunSession(each.script);
        EXPECT_NE(std::string::npos, Status(out).find(each.end)) << each.what << "\n" << out;
        const std::vector<OneLoad> loads = Loads(out, 3000);
        ASSERT_FALSE(loads.empty()) << out;
        ExpectAllWhole(loads, out);
    }
}

// Pot 3 drives OSC1's coarse tune on 991 and nothing on 990: turned to and fro while 991 -> 990
// loads, it changes nothing of 990, at the DSPs or in the file a SAVE then writes.
TEST_F(LoadSequenceOnTheBoardTest, APotMovedDuringALoadChangesNothingOfTheNewProgram)
{
    const std::string load = At(2500, "preset 991") + At(3500, "preset 990");
    const std::string save = Press(4500, kSave) + Press(4900, kSave);
    const std::string quiet = RunSession(load + save);
    const std::string unmoved = ReadFile("/mnt/DataFiles/Programs/P990");
    // The second session starts from a fresh root, as the first did, not from the program it saved.
    std::filesystem::remove_all(mRoot);
    std::filesystem::create_directories(mRoot + "/mnt/Bin");
    std::string moves;
    for (int ms = 3510, step = 0; ms < 3800; ms += 20, ++step)
        moves += At(ms, std::string("panel 3 ") + (step % 2 == 0 ? "12" : "4") + " 0");
    const std::string out = RunSession(load + moves + save);
    ASSERT_FALSE(unmoved.empty()) << quiet;
    EXPECT_EQ(unmoved, ReadFile("/mnt/DataFiles/Programs/P990")) << out;
    bool newPreset = false;
    int slotParameters = 0;
    for (const DspMessage& message : DspReceived(out)) {
        if (message.ms < 3500 || message.ms >= 4500 || message.bytes.size() < 4)
            continue;
        newPreset = newPreset || Code(message.bytes) == kNewPreset;
        slotParameters += newPreset && message.bytes[0] == kSetNativeParam && message.bytes[1] >= 1 && message.bytes[1] <= 4;
    }
    EXPECT_TRUE(newPreset) << out;
    EXPECT_EQ(0, slotParameters) << "no program parameter after 990's NEW_PRESET\n" << out;
}

// The library's Dravik program loaded and saved, then loaded and saved again on the same root: the
// second save writes the cost byte the first wrote, the sum over the voice modules the slot holds
// (the file itself names four; the Dravik type makes four more present).
TEST_F(LoadSequenceOnTheBoardTest, ALoadAndSaveOfALoadedAndSavedProgramKeepsItsCostByte)
{
    constexpr size_t kCostByte = 11 + 52;
    const std::string session = At(2500, "preset 990") + Press(3500, kSave) + Press(3900, kSave);
    const std::string first = RunSession(session);
    const std::string once = ReadFile("/mnt/DataFiles/Programs/P990");
    const std::string second = RunSession(session);
    const std::string twice = ReadFile("/mnt/DataFiles/Programs/P990");
    ASSERT_GT(once.size(), kCostByte) << first;
    ASSERT_GT(twice.size(), kCostByte) << second;
    EXPECT_EQ(56, static_cast<uint8_t>(once[kCostByte])) << first;
    EXPECT_EQ(once, twice) << second;
}

// "Sequence Auto Start" on, and the start-up multi playing programs 5 and 6 (their sequencer on)
// in slots 1 and 2.
class SequenceStartNotesOnTheBoardTest : public LoadSequenceOnTheBoardTest
{
protected:
    static constexpr int kAutoStartSetting = 10;
    static constexpr int kStartKeySetting = 11;
    static constexpr uint8_t kStartKey = 57;
    static constexpr uint8_t kMidiEvent = 0x12;

    void SetUp() override
    {
        LoadSequenceOnTheBoardTest::SetUp();
        for (int number : {5, 6})
            WriteProgram(number, [](UC::CProgramPreset& ioProgram) {
                // The settings module is stored only with a type.
                ioProgram.SetModuleType(UC::SequencerMgr::kSettingsModuleId, 0);
                *ioProgram.GetModuleWordPtr(UC::SequencerMgr::kSettingsModuleId, UC::SequencerMgr::kOnOffWord) = 1;
                ioProgram.GetProgramInfo().SetSequencerOnOff(1);
            });
        WriteMulti(1000, {5, 6});
        ASSERT_TRUE(SetSettingInEeprom(kGlobalSettings, kAutoStartSetting, 1));
        ASSERT_TRUE(SetSettingInEeprom(kGlobalSettings, kStartKeySetting, kStartKey));
    }

    // The first fault of the start and stop notes in the DSP log ("" for none): each start note of
    // a slot is answered by one stop note of its key on that slot before the slot's program is
    // replaced (its NEW_PRESET or the whole instrument's) and before the end. outStarts counts the
    // start notes of each slot.
    static std::string StartNoteFault(const std::string& inOut, std::array<int, 4>& outStarts)
    {
        std::array<bool, 4> open{};
        outStarts.fill(0);
        for (const DspMessage& message : DspReceived(inOut)) {
            const Bytes& bytes = message.bytes;
            const std::string at = " at " + std::to_string(static_cast<int>(message.ms)) + " ms";
            if (bytes.size() >= 4 && Code(bytes) == kNewPreset) {
                for (int slot = 0; slot < 4; ++slot)
                    if (open[slot] && ((bytes[1] & 0x0F) == 0 || (bytes[1] & 0x0F) == slot + 1))
                        return "slot " + std::to_string(slot + 1) + " replaced while its pattern plays" + at;
                continue;
            }
            const int status = bytes.size() >= 4 && bytes[0] == kMidiEvent ? bytes[1] & 0xF0 : 0;
            if ((status != 0x90 && status != 0x80) || bytes[2] != kStartKey)
                continue;
            for (int slot = 0; slot < 4; ++slot) {
                if ((bytes[1] & (1 << slot)) == 0)
                    continue;
                if (open[slot] == (status == 0x90))
                    return "slot " + std::to_string(slot + 1) + (status == 0x90 ? " started again" : " stopped unstarted") + at;
                open[slot] = status == 0x90;
                outStarts[slot] += status == 0x90 ? 1 : 0;
            }
        }
        for (int slot = 0; slot < 4; ++slot)
            if (open[slot])
                return "slot " + std::to_string(slot + 1) + " still plays at the end";
        return "";
    }
};

// Each case ends with a whole load, which stops every pattern that plays.
TEST_F(SequenceStartNotesOnTheBoardTest, EveryStartNoteOfASlotGetsOneStopNoteWhateverReplacesItsProgram)
{
    struct Case
    {
        const char* what;
        std::string script;
        std::array<int, 4> starts;
    };
    const Case cases[] = {
        {"a program loaded into slot 2", SlotLoad(), {1, 1, 0, 0}},
        {"slot 2 deleted", Press(2000, kMultiGroup) + Press(2200, kRight) + Press(2500, kDelete), {1, 1, 0, 0}},
        {"a template while program 5 plays", At(1500, "preset 5") + EmptyTemplate(), {2, 1, 0, 0}},
    };
    for (const Case& each : cases) {
        const std::string out = RunSession(each.script + At(5000, "preset 990"));
        std::array<int, 4> starts{};
        EXPECT_EQ("", StartNoteFault(out, starts)) << each.what << "\n" << out;
        EXPECT_EQ(each.starts, starts) << each.what;
    }
}

TEST_F(LoadSequenceOnTheBoardTest, ATemplateInProgramModeIsSavedAtTheNumberItsLoadGaveIt)
{
    const std::string before = RunSession(At(1500, "preset 993"));
    const std::string stored = ReadFile("/mnt/DataFiles/Programs/P993");
    ASSERT_FALSE(stored.empty()) << before;
    // NEW, "Simple Program", Ok; then SAVE and SAVE in its popup.
    const std::string out = RunSession(At(1500, "preset 993") + Press(1700, kBrowserGroup) + Press(1900, kNew) +
                                       Press(2200, kDown) + Press(2400, kSelect) + Press(2600, kLeft) +
                                       Press(2800, kSelect) + Press(3600, kSave) + Shot(3900, "popup") + Press(4000, kSave));
    EXPECT_NE(std::string::npos, Status(out).find("current preset 400")) << out;
    EXPECT_EQ(stored, ReadFile("/mnt/DataFiles/Programs/P993")) << "the stored program is not written over";
    EXPECT_FALSE(ReadFile("/mnt/DataFiles/Programs/P400").empty()) << out;
}

TEST_F(LoadSequenceOnTheBoardTest, AnotherDemoSongChosenWhileOnePlaysPlaysAndItsStopBringsBackTheMulti)
{
    constexpr int kDemoSwitch = 134;
    const std::string out = RunSession(Press(2000, kDemoSwitch) + At(2100, "dsp clock 120") + Press(3000, kDown) +
                                       Press(3200, kSelect) + Press(5000, kSelect));
    int noteOns = 0;
    for (const DspMessage& message : DspReceived(out))
        noteOns += message.ms >= 3200 && message.ms < 4200 && message.bytes.size() >= 4 && message.bytes[0] == 0x12 &&
                           (message.bytes[1] & 0xF0) == 0x90 && message.bytes[3] != 0 ? 1 : 0;
    EXPECT_GT(noteOns, 0) << "song 2 plays within a second";
    EXPECT_NE(std::string::npos, Status(out).find("current preset 1000, no load in progress")) << out;
}

TEST_F(LoadSequenceOnTheBoardTest, MainShowsThePictureOfTheProgramLoadedLast)
{
    RunSession(At(2500, "preset 991") + Shot(3500, "alone"));
    const Screen alone = PageArea(ReadShot("alone"));
    const std::string out = RunSession(At(2500, "preset 990") + Shot(3000, "first") + At(3100, "preset 991") + Shot(3500, "after"));
    const Screen first = PageArea(ReadShot("first"));
    const Screen after = PageArea(ReadShot("after"));
    ASSERT_FALSE(alone.empty() || first.empty() || after.empty()) << out;
    EXPECT_FALSE(first == after) << "990 shows a picture of its own";
    EXPECT_TRUE(alone == after) << out;
}

#endif

}  // namespace
