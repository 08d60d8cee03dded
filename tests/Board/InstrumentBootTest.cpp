// The instrument on the simulated board, through the runner itself: rackzantrel boots the desktop
// model to its first multi, draws on the LCD, ends on the exit combination, and ends on FPGA
// model to its first multi, draws on the LCD, ends on the exit combination, and ends on FPGA
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HighLevel/ProgramInfo.h"
#include "Platform/Paths.h"
#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

class InstrumentBootTest : public RunnerSessionFixture
{
};

TEST_F(InstrumentBootTest, TheDesktopModelBootsToItsFirstMultiAndTheScreenShowsWhatTheProgramDrew)
{
    // Switch 230 has no controller: once the panel is ready its press draws the assertion report.
    const std::string out = Run("at 0 library\n" + Modules() +
                                "at 0 start rackzantrel\n"
                                "at 100 panel 230 1 0\n"
                                "at 900 panel 230 1 0\n"
                                "at 1000 screenshot " + mRoot + "/boot.png\n"
                                "at 1000 end\n");
    const std::vector<std::string> states = Lines(out, "start-up state ");
    const std::vector<std::string> expected = {
        "start-up state 0 kSuUploadAndRunAudioFpga (fpga start commands 0, dsp messages 0)",
        "start-up state 1 kSuSendStartAudioGate (fpga start commands 0, dsp messages 0)",
        "start-up state 10 kSuSetDspReady (fpga start commands 1, dsp messages 0)",
        "start-up state 12 kSuLoadDefaultPreset (fpga start commands 1, dsp messages 4)",
        "start-up state 13 kSuStartUpDone (fpga start commands 1, dsp messages 4)",
    };
    EXPECT_EQ(expected, states) << out;
    EXPECT_NE(std::string::npos, out.find("CFPGAManager: UPLOAD UI FPGA \"/mnt/Bin/FpgaUi.bin\"")) << out;
    EXPECT_EQ(std::string::npos, out.find("CFPGAManager RUN FPGA UI")) << "the UI FPGA is uploaded alone, with no DONE check";
    EXPECT_NE(std::string::npos, out.find("audio fpga start commands 1, keyboard card messages 0")) << out;
    // The first multi: NEW_PRESET of every slot with preset 1000, the top level's PRESET_END last, and
    // the DSPs' PRESET_LOADED ended the load.
    EXPECT_NE(std::string::npos, out.find("preset manager: current preset 1000, no load in progress")) << out;
    EXPECT_NE(std::string::npos, out.find("rackzantrel still ran at the end of the script")) << out;
    const std::vector<std::string> dsp = Lines(out, "dsp received ");
    ASSERT_FALSE(dsp.empty()) << out;
    // The kernel settings, then the global levels (top-level module 91, parameters 4 to 6) again.
    EXPECT_EQ(0u, dsp[0].find("dsp received c7 00 02 40")) << dsp[0];
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(0u, dsp[i].find("dsp received d4 00 5b 01 0" + std::to_string(i + 1))) << dsp[i];
    EXPECT_EQ(1u, Lines(out, "dsp received 21 00 03 e8 (4 bytes)").size()) << out;
    EXPECT_EQ("dsp received a3 00 03 e8 00 00 00 00 (8 bytes)", dsp.back());
    EXPECT_EQ(1u, Lines(out, "host receives f0 00 3a 7e 01 00 00 01 0a 01 f7").size()) << "SET_DEVICE_ID once";
    EXPECT_EQ(1u, Lines(out, "ASSERT: hard_controller != NULL").size()) << "the first press came before the panel was ready";
    // The version log: a fresh root gets a log of one entry, this program's.
    std::ifstream log(mRoot + "/mnt/Bin/VF.log");
    const std::string versions((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(0u, versions.find("1\nrackzantrel.bin ")) << versions;
    EXPECT_NE(std::string::npos, out.find("Zantrel File Version log doesn't exist. Create it")) << out;
#ifdef RZ_HAVE_PNG
    unsigned width = 0, height = 0;
    const std::vector<uint8_t> rgb = ReadRgb(mRoot + "/boot.png", &width, &height);
    ASSERT_EQ(320u * 234u * 3u, rgb.size());
    // The report: white screen, dark text on the lines at y 10, 30 and 50.
    auto pixel = [&rgb](unsigned x, unsigned y) { return rgb[(y * 320 + x) * 3]; };
    EXPECT_EQ(0xF8, pixel(300, 220) & 0xF8) << "white background";
    int dark = 0;
    for (unsigned y = 10; y < 60; ++y)
        for (unsigned x = 10; x < 200; ++x)
            dark += pixel(x, y) < 0x80;
    EXPECT_GT(dark, 50) << "text drawn";
#endif
}

// The library on a root of the user's own: the bank files and header tables the root lacks, free
// header records as the firmware's reset writes them, and nothing written over.
TEST_F(InstrumentBootTest, TheLibraryGivesAFreshRootWhatTheBootReadsAndWritesOverNothing)
{
    WriteProgram(5, [](UC::CProgramPreset& ioProgram) { ioProgram.GetProgramInfo().SetName("Mine"); });
    const std::string ownBank = "the user's bank P";
    Write("/mnt/DataFiles/Seq/SeqP.kvx", reinterpret_cast<const uint8_t*>(ownBank.data()),
          static_cast<int32_t>(ownBank.size()));
    const std::string out = Run("at 0 library\n" + Modules() + "at 0 start rackzantrel\nat 1500 end\n");
    EXPECT_TRUE(Lines(out, "ASSERT").empty()) << out;
    EXPECT_EQ(1u, Lines(out, "15 pattern banks").size()) << out;
    std::ifstream bankP(mRoot + "/mnt/DataFiles/Seq/SeqP.kvx", std::ios::binary);
    EXPECT_EQ(ownBank, std::string(std::istreambuf_iterator<char>(bankP), std::istreambuf_iterator<char>()));
    EXPECT_EQ(16u * 318u, std::filesystem::file_size(mRoot + "/mnt/DataFiles/Seq/SeqA.kvx"));

    // The tables as the preset manager reads them back.
    UC::Platform::SetRoot(mRoot);
    UC::CPresetManager::LoadProgramsHeaders();
    UC::CPresetManager::LoadMultiHeaders();
    UC::ProgramInfo free;
    free.MakeDefault(0);
    for (int number : {0, 4, 6, 999}) {
        SCOPED_TRACE(number);
        const uint8_t* record = UC::CPresetManager::GetProgramInfo(number);
        EXPECT_EQ(0, std::memcmp(free.mBytes, record, sizeof(free.mBytes)));
        EXPECT_STREQ("- EMPTY -", reinterpret_cast<const char*>(record + UC::kProgramInfoName));
        EXPECT_TRUE(UC::IsEmptyUID(record + UC::kProgramInfoUID));
    }
    EXPECT_STREQ("Mine", reinterpret_cast<const char*>(UC::CPresetManager::GetProgramInfo(5) + UC::kProgramInfoName));
    for (int number : {1000, 1255}) {
        SCOPED_TRACE(number);
        const uint8_t* record = UC::CPresetManager::GetMultiInfo(number);
        EXPECT_STREQ("- EMPTY -", reinterpret_cast<const char*>(record + UC::kMultiInfoName));
        EXPECT_TRUE(UC::IsEmptyUID(record + UC::kMultiInfoUID));
    }

    // A second library finds everything there and leaves the headers as the program left them.
    const std::string headers = mRoot + "/mnt/DataFiles/ProgramsHeaders.kvx";
    std::filesystem::resize_file(headers, 64);
    const std::string again = Run("at 0 library\nat 10 end\n");
    EXPECT_EQ(1u, Lines(again, "library: nothing the root lacked").size()) << again;
    EXPECT_EQ(64u, std::filesystem::file_size(headers));
}

TEST_F(InstrumentBootTest, TheKeyboardModelUpdatesTheCardFromAThreeLineFileBeforeTheDspsAreLetThrough)
{
    std::ofstream(mRoot + "/mnt/Bin/Keyboard.conf") << "Keyboard model\n";
    std::ofstream(mRoot + "/mnt/Bin/KeyboardUserBin.hex") << ":10000000AA\n:10001000BB\n:00000001FF\n";
    const std::string out = Run("at 0 library\n" + Modules() + "at 0 start rackzantrel\nat 500 end\n");
    std::vector<int> states;
    for (const std::string& line : Lines(out, "start-up state "))
        states.push_back(std::stoi(line.substr(15)));
    EXPECT_EQ((std::vector<int>{0, 1, 4, 5, 6, 7, 6, 7, 6, 7, 6, 8, 9, 2, 3, 10, 12, 13}), states) << out;
    EXPECT_NE(std::string::npos, out.find("start-up state 10 kSuSetDspReady (fpga start commands 1, dsp messages 0)"));
    EXPECT_FALSE(std::filesystem::exists(mRoot + "/mnt/Bin/KeyboardUserBin.hex")) << "removed after the final ACK";
}

TEST_F(InstrumentBootTest, TheExitCombinationEndsTheProgramWithStatusZero)
{
    const std::string out = Run("at 0 library\n" + Modules() +
                                "at 0 start rackzantrel\n"
                                "at 100 panel 1 0 0\n"  // the first word: the panel manager starts counting beats
                                "at 900 panel 150 1 0\nat 910 panel 133 1 0\nat 920 panel 177 1 0\n"
                                "at 930 panel 161 1 0\n"
                                "at 1000 print \"not reached\"\n");
    EXPECT_NE(std::string::npos, out.find("rackzantrel exited with status 0")) << out;
    EXPECT_EQ(std::string::npos, out.find("not reached"));
}

// The program tells the failure and ends as every end of it does, with status 0.
TEST_F(InstrumentBootTest, FpgaImagesThatAreMissingOrDoNotConfigureEndTheProgram)
{
    const std::string missing = Run(Modules() + "at 0 start rackzantrel fpgaui=rev9\nat 100 end\n");
    EXPECT_NE(std::string::npos, missing.find("CFPGAManager: CAN'T OPEN FILE \"/mnt/Bin/FpgaUi_rev9.bin\"")) << missing;
    EXPECT_NE(std::string::npos, missing.find("EXIT FROM PROGRAM")) << missing;
    EXPECT_NE(std::string::npos, missing.find("rackzantrel exited with status 0")) << missing;
    // Images too short to configure their FPGA (empty, 1 or 3 bytes) fail as a missing one: the
    // UI image's as the audio image's, before the FPGA is touched.
    for (const char* image : {"FpgaUi.bin", "AudioGate.bin"}) {
        for (const std::string& bytes : {std::string(), std::string("a"), std::string("abc")}) {
            SCOPED_TRACE(std::string(image) + " of " + std::to_string(bytes.size()) + " bytes");
            std::ofstream(mRoot + "/mnt/Bin/FpgaUi.bin") << std::string(64, 'u');
            std::ofstream(mRoot + "/mnt/Bin/AudioGate.bin") << std::string(64, 'a');
            std::ofstream(mRoot + "/mnt/Bin/" + image) << bytes;
            const bool ui = std::string(image) == "FpgaUi.bin";
            const std::string out = Run(Modules() + "at 0 start rackzantrel\nat 1000 end\n");
            EXPECT_NE(std::string::npos, out.find("CFPGAManager LOADING RETURNED WITH STATUS: -1")) << out;
            EXPECT_NE(std::string::npos, out.find("IMAGE OF " + std::to_string(bytes.size()) + " BYTES TOO SHORT")) << out;
            EXPECT_EQ(ui, out.find("CFPGAManager: UPLOAD AUDIO FPGA") == std::string::npos) << "a UI failure ends the start";
            EXPECT_EQ(std::string::npos, out.find("CFPGAManager RUN FPGA AUDIO")) << out;
            EXPECT_EQ(std::string::npos, out.find("start-up state 10")) << out;
            EXPECT_NE(std::string::npos, out.find("rackzantrel exited with status 0")) << out;
        }
    }
}

// A DSP update record of 21 words as the runner's sysex fields.
std::string Record(std::vector<int32_t> inWords)
{
    inWords.resize(21, 0);
    std::string fields;
    for (int32_t word : inWords)
        fields += " l:" + std::to_string(static_cast<uint32_t>(word));
    return fields;
}

// The bytes of a host-protocol line's payload ("host receives NAME: 03 00 ..."), as text.
std::string Payload(const std::string& inLine)
{
    return inLine.substr(inLine.find(": ") + 2);
}

TEST_F(InstrumentBootTest, TheHostUpdatesTheDspsInTwoSegmentsAndRunsTheSelfTest)
{
    // The segment files as the host sends them: six header words (update id 7, the index), data.
    std::filesystem::create_directories(mRoot + "/host");
    for (int index = 0; index < 2; ++index) {
        std::ofstream file(mRoot + "/host/seg" + std::to_string(index) + ".bin", std::ios::binary);
        const int32_t header[6] = {7, index, 0, 0, 0, 0};
        file.write(reinterpret_cast<const char*>(header), sizeof(header));
        for (int i = 0; i < (index == 0 ? 125 : 60); ++i)
            file.put(static_cast<char>(index * 100 + i));
    }
    const std::string out = Run("at 0 library\n" + Modules() +
                                "at 0 start rackzantrel\n"
                                "at 500 upload seg0.bin /mnt/Temp/DspUpdateSegFile.bin\n"
                                "at 1500 sysex DSP_FLASH_CHUNK" + Record({0, 7, 0, 0, 0, 2}) + "\n"
                                "at 2500 sysex DSP_FLASH_CHUNK" + Record({1, 7, 0}) + "\n"
                                "at 3500 upload seg1.bin /mnt/Temp/DspUpdateSegFile.bin\n"
                                "at 4500 sysex DSP_FLASH_CHUNK" + Record({1, 7, 1}) + "\n"
                                "at 5000 sysex HARDWARE_TEST 3 0 4\n"
                                "at 5500 sysex HARDWARE_TEST 9 3\n"
                                "at 6000 sysex HARDWARE_TEST 8 3\n"
                                "at 6500 sysex HARDWARE_TEST 7\n"
                                "at 7000 end\n");
    const std::vector<std::string> update = Lines(out, "host receives DSP_FLASH_CHUNK: ");
    ASSERT_EQ(4u, update.size()) << out;
    EXPECT_EQ(0u, Payload(update[0]).find("03 00 00 00 07 00 00 00 00 00 00 00 00 00 00 00")) << "start acknowledged";
    EXPECT_EQ(0u, Payload(update[1]).find("04 00 00 00 07 00 00 00 00 00 00 00 01 00 00 00")) << "segment 0 flashed";
    EXPECT_EQ(0u, Payload(update[2]).find("04 00 00 00 07 00 00 00 01 00 00 00 01 00 00 00")) << "segment 1 flashed";
    EXPECT_EQ(0u, Payload(update[3]).find("03 00 00 00 07 00 00 00 00 00 00 00 00 00 00 00")) << "the final acknowledgement";
    // The serial link's round trips come back through the USB controller, the packets through the
    // audio FPGA; the LCD test (7) only logs.
    EXPECT_EQ((std::vector<std::string>{"host receives HARDWARE_TEST: 03 00 00", "host receives HARDWARE_TEST: 09 00 00",
                                        "host receives HARDWARE_TEST: 08 00 00 03 00"}),
              Lines(out, "host receives HARDWARE_TEST"));
    EXPECT_NE(std::string::npos, out.find("HWTestCmd_LCD NOT IMPLEMENTED not really usefull..."));
}

// A start record the DSPs cannot take (an audio image too short to configure the FPGA, no segment
// announced) is answered with the error record before anything is touched: the running FPGA stays
// configured, no update starts, and a program load afterwards reaches the DSPs whole.
TEST_F(InstrumentBootTest, AStartTheUpdateCannotTakeGetsTheErrorRecordAndTheInstrumentGoesOn)
{
    struct Row
    {
        const char* what;
        const char* image;  // the text the audio image is cut to (a line feed follows), or null
        int32_t segments;
        const char* code;   // word 4 of the error record
    };
    const Row rows[] = {
        {"an empty audio image", "", 2, "ff ff ff ff"},
        {"an audio image cut to 3 bytes", "ab", 2, "ff ff ff ff"},
        {"no segment", nullptr, 0, "0c 00 00 00"},
        {"-1 segments", nullptr, -1, "0c 00 00 00"},
    };
    const std::string image = mRoot + "/mnt/Bin/AudioGate.bin";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::create_directories(mRoot + "/mnt/Bin");
        std::ofstream(image, std::ios::binary | std::ios::trunc) << std::string(64, 'a');
        const std::string cut = row.image ? At(1000, "hostfile " + image + " " + row.image) : std::string();
        const std::string out = Run("at 0 library\n" + Modules() + "at 0 start rackzantrel\n" + cut +
                                    At(1100, "sysex DSP_FLASH_CHUNK" + Record({0, 7, 0, 0, 0, row.segments})) +
                                    At(1600, "preset 990") + At(3000, "end"));
        std::string record = "03 00 00 00 ff ff ff ff 00 00 00 00 ff ff ff ff " + std::string(row.code);
        for (int word = 5; word < 21; ++word)
            record += " 00 00 00 00";
        const std::vector<std::string> replies = Lines(out, "host receives DSP_FLASH_CHUNK: ");
        ASSERT_EQ(1u, replies.size()) << out;
        EXPECT_EQ(record, Payload(replies[0]));
        EXPECT_EQ(1u, Lines(out, "CFPGAManager RUN FPGA AUDIO").size()) << "the boot's load only";
        EXPECT_TRUE(Lines(out, "dsp received af ").empty()) << "no START_DSP_UPDATE";
        // Program 990 (03 de): the slot's PRESET_END and the top level's.
        EXPECT_EQ(1u, Lines(out, "dsp received a3 81 03 de ").size()) << out;
        EXPECT_EQ(1u, Lines(out, "dsp received a3 00 03 de ").size()) << out;
        EXPECT_NE(std::string::npos, out.find("preset manager: current preset 990, no load in progress")) << out;
        EXPECT_EQ(std::string::npos, out.find("UI THREAD")) << out;
    }
}

TEST_F(InstrumentBootTest, ThePanelActsFromTheSixthHeartBeatAndItsGlobalControlsReachTheDspsAndTheHost)
{
    const std::string out = Run("at 0 library\n" + Modules() +
                                "at 0 start rackzantrel\n"
                                "at 100 panel 135 1 0\n"    // panic before the panel is ready: dropped
                                "at 100 panel 0 8 0\n"      // pot 0 passes
                                "at 1400 panel 167 1 0\n"   // EXIT: the owner-name popup of the first
                                "at 1450 panel 167 0 0\n"   // display closes and the panel is unlocked
                                "at 1500 panel 132 1 0\n"   // hold
                                "at 1510 panel 132 0 0\n"
                                "at 1520 panel 132 1 0\n"   // hold again
                                "at 1600 panel 135 1 0\n"   // panic
                                "at 1700 panel 23 15 255\n" // expression pedal at its top
                                "at 2000 end\n");
    const std::vector<std::string> dsp = Lines(out, "dsp received ");
    std::vector<std::string> global;
    for (const std::string& line : dsp)
        for (const char* head : {"dsp received 55 ", "dsp received 2d ", "dsp received 12 "})
            if (line.find(head) == 0)
                global.push_back(line);
    const std::vector<std::string> expected = {
        "dsp received 55 01 01 00 (4 bytes)",
        "dsp received 55 01 00 00 (4 bytes)",
        "dsp received 2d 00 00 00 (4 bytes)",
        "dsp received 12 b1 04 7f (4 bytes)",  // the desktop model's pedal reaches slot 1, on the global channel
    };
    EXPECT_EQ(expected, global) << out;
    EXPECT_EQ(2u, Lines(out, "dsp received d4 00 5b 01 02").size()) << "the boot's level, then pot 0's before the panel was ready";
    EXPECT_EQ(1u, Lines(out, "host receives b0 04 7f").size()) << "one control change 4 on the global channel";
}

#endif

}  // namespace
