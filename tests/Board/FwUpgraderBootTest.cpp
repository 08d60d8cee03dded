// The power-up on the simulated board through the runner: fwupgrader asks the USB controller for
// the shortcut keys, decides with the reboot mode in the EEPROM, swaps the modules and hands over
// to rackzantrel or the console, or stays in update mode until the power goes off.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/Board/RunnerSessionFixture.h"

namespace {

#ifdef RZ_RZBOARD

constexpr long kRebootModeAddress = 2048;

class FwUpgraderBootTest : public RunnerSessionFixture
{
protected:
    // The EEPROM as a first power-up in update mode leaves it (formatted, settings at their
    // defaults), with record 7 set to inMode afterwards (-1: erased, 0xFFFF).
    void WriteRebootMode(int inMode)
    {
        const std::string image = mRoot + "/eeprom.bin";
        if (!std::filesystem::exists(image))
            Run("at 0 library\nat 0 shortcuts 5\nat 0 power on\nat 300 power off\n");
        std::fstream file(image, std::ios::binary | std::ios::in | std::ios::out);
        ASSERT_TRUE(static_cast<bool>(file)) << image;
        file.seekp(kRebootModeAddress);
        const char bytes[2] = {static_cast<char>(inMode & 0xFF), static_cast<char>((inMode >> 8) & 0xFF)};
        file.write(bytes, 2);
    }

    static bool Has(const std::string& inText, const std::string& inPart)
    {
        return inText.find(inPart) != std::string::npos;
    }

    // The virtual milliseconds stamped on the first runner line holding inPart; -1 when none.
    static double StampOf(const std::string& inText, const std::string& inPart)
    {
        size_t at = 0;
        for (size_t end; (end = inText.find('\n', at)) != std::string::npos; at = end + 1) {
            const std::string line = inText.substr(at, end - at);
            if (line.find(inPart) != std::string::npos && line[0] == '[')
                return std::atof(line.c_str() + 1);
        }
        return -1;
    }
};

#ifdef RZ_HAVE_PNG
// Dark pixels of the dot row (y 88 to 100, x 130 to 190).
int DotPixels(const std::vector<uint8_t>& inRgb)
{
    int dark = 0;
    for (unsigned y = 88; y < 100 && !inRgb.empty(); ++y)
        for (unsigned x = 130; x < 190; ++x)
            dark += inRgb[(y * 320 + x) * 3] < 0x80;
    return dark;
}
#endif

// One row of the boot decision: the shortcut byte, reboot mode record 7 (-1 erased), and what follows.
struct BootRow
{
    int shortcut;
    int rebootMode;
    const char* ending;   // the runner's line on how fwupgrader ended
    const char* record;   // record 7 afterwards
    bool swapped;         // HwTimer and AudioGate gone, MainIODriver loaded
    const char* printed;  // the decision's console text, or null
    const char* notPrinted;
};

TEST_F(FwUpgraderBootTest, EveryShortcutAndRebootModeGivesItsStatusModulesAndRecord)
{
    const BootRow rows[] = {
        {0, 0, "fwupgrader exited with status 1", "00 00", true, "REBOOT_WITH_RACK_ZANTREL", "REBOOT_WITH_FW_UPDATE"},
        {0, 1, "fwupgrader ran until the power went off", "00 00", false, "REBOOT_WITH_FW_UPDATE", "\nREBOOT_WITH_RACK_ZANTREL\n"},
        {0, -1, "fwupgrader ran until the power went off", "00 00", false, nullptr, "\nREBOOT_WITH_"},
        {3, 1, "fwupgrader exited with status 0", "01 00", true, "FORCE_CONSOLE ", nullptr},
        {5, 0, "fwupgrader ran until the power went off", "00 00", false, "FORCE_FIRMWARE_UPDATE", nullptr},
        {6, 1, "fwupgrader exited with status 1", "00 00", true, "FORCE_RACK_ZANTREL", nullptr},
        {7, 1, "fwupgrader exited with status 1", "00 00", true, "RESET_EEPROM_AND_FORCE_RACK_ZANTREL", nullptr},
        {1, 0, "fwupgrader ran until the power went off", "00 00", false, nullptr, "FORCE_"},
        {2, 0, "fwupgrader ran until the power went off", "00 00", false, nullptr, "FORCE_"},
        {4, 0, "fwupgrader ran until the power went off", "00 00", false, nullptr, "FORCE_"},
        {8, 0, "fwupgrader ran until the power went off", "00 00", false, nullptr, "FORCE_"},
        {200, 0, "fwupgrader ran until the power went off", "00 00", false, nullptr, "FORCE_"},
    };
    for (const BootRow& row : rows) {
        SCOPED_TRACE("shortcut " + std::to_string(row.shortcut) + ", reboot mode " + std::to_string(row.rebootMode));
        WriteRebootMode(row.rebootMode);
        const std::string out = Run("at 0 library\nat 0 shortcuts " + std::to_string(row.shortcut) +
                                    "\nat 0 power on\nat 1500 power off\n");
        EXPECT_TRUE(Has(out, "BootLoader RCV bitmask= " + std::to_string(row.shortcut) + "\n")) << out;
        EXPECT_TRUE(Has(out, row.ending)) << out;
        EXPECT_EQ(std::vector<std::string>{std::string("reboot mode record: ") + row.record},
                  Lines(out, "reboot mode record: ")) << out;
        if (row.printed) {
            EXPECT_TRUE(Has(out, row.printed)) << out;
        }
        if (row.notPrinted) {
            EXPECT_FALSE(Has(out, row.notPrinted)) << out;
        }
        // The swap is the boot script's; update mode never gets there.
        EXPECT_EQ(row.swapped, Has(out, "modules: Eeprom UsbLinkWatch PanelLight MainIODriver")) << out;
        EXPECT_EQ(row.swapped, Has(out, "system(\"/mnt/Bin/insmod /mnt/Bin/MainIODriver.ko\")")) << out;
        EXPECT_EQ(row.swapped && row.ending[std::string(row.ending).size() - 1] == '1', Has(out, "start rackzantrel")) << out;
        EXPECT_EQ(row.swapped && row.ending[std::string(row.ending).size() - 1] == '0', Has(out, "] console")) << out;
    }
}

TEST_F(FwUpgraderBootTest, TheResetShortcutResetsTheSettingsBeforeTheHandOver)
{
    WriteRebootMode(1);
    const std::string out = Run("at 0 library\nat 0 shortcuts 7\nat 0 power on\nat 1500 power off\n");
    const size_t reset = out.find("RESET_EEPROM_AND_FORCE_RACK_ZANTREL");
    ASSERT_NE(std::string::npos, reset) << out;
    EXPECT_NE(std::string::npos, out.find("Resetting global settings.", reset)) << out;
    EXPECT_NE(std::string::npos, out.find("Write EEPROM reboot mode value to REBOOT_WITH_RACK_ZANTREL", reset)) << out;
    EXPECT_TRUE(Has(out, "fwupgrader exited with status 1")) << out;
}

TEST_F(FwUpgraderBootTest, AfterNoKeyAndModeZeroRackZantrelBootsOnMainIODriverToItsFirstMulti)
{
    WriteRebootMode(0);
    const std::string out = Run("at 0 library\nat 0 shortcuts 0\nat 0 power on\nat 3000 end\n");
    EXPECT_TRUE(Has(out, "REBOOT_WITH_RACK_ZANTREL")) << out;
    EXPECT_TRUE(Has(out, "modules: Eeprom UsbLinkWatch PanelLight MainIODriver")) << out;
    EXPECT_TRUE(Has(out, "start-up state 13 kSuStartUpDone")) << out;
    EXPECT_TRUE(Has(out, "preset manager: current preset 1000, no load in progress")) << out;
    EXPECT_TRUE(Has(out, "rackzantrel still ran at the end of the script")) << out;
}

TEST_F(FwUpgraderBootTest, ASilentUsbControllerIsAskedFourTimesAndTheUpdaterEndsWith255AfterTwelveSeconds)
{
    WriteRebootMode(0);
    const std::string out = Run("at 0 library\nat 0 shortcuts silent\nat 0 power on\nat 20000 end\n");
    const std::vector<std::string> requests = Lines(out, "host receives GET_HW_SHORTCUTS_STATE");
    ASSERT_EQ(4u, requests.size()) << out;
    size_t at = 0;
    for (double expected : {0.0, 3000.0, 6000.0, 9000.0}) {
        at = out.find("host receives GET_HW_SHORTCUTS_STATE", at + 1);
        const size_t lineStart = out.rfind('[', at);
        EXPECT_NEAR(expected, std::atof(out.c_str() + lineStart + 1), 10.0) << out.substr(lineStart, at - lineStart);
    }
    for (int retry = 1; retry <= 3; ++retry)
        EXPECT_TRUE(Has(out, "EZUSB HW shortcuts get retry= " + std::to_string(retry) + "\n")) << out;
    EXPECT_TRUE(Has(out, "BootLoader TIMEOUT: exit to console")) << out;
    EXPECT_TRUE(Has(out, "fwupgrader exited with status 255")) << out;
    EXPECT_NEAR(12000.0, StampOf(out, "reboot mode record"), 10.0) << out;
    // No module swap: the updater's five modules stay.
    EXPECT_TRUE(Has(out, "modules: HwTimer AudioGate Eeprom UsbLinkWatch PanelLight")) << out;
    EXPECT_FALSE(Has(out, "boot script: ")) << out;
    EXPECT_TRUE(Has(out, "] console")) << out;
}

TEST_F(FwUpgraderBootTest, AnAnswerWithoutItsStateByteIsNoAnswer)
{
    WriteRebootMode(0);
    const std::string out = Run("at 0 library\nat 0 shortcuts empty\nat 0 power on\nat 20000 end\n");
    EXPECT_EQ(4u, Lines(out, "host receives GET_HW_SHORTCUTS_STATE").size()) << out;
    EXPECT_FALSE(Has(out, "Bitmask received")) << out;
    EXPECT_TRUE(Has(out, "fwupgrader exited with status 255")) << out;
}

TEST_F(FwUpgraderBootTest, WithoutTtyAM0TheStartUpReportsTheLowLevelStageAndTheBootLoaderTimesOut)
{
    WriteRebootMode(0);
    const std::string out = Run("at 0 library\nat 0 tty ttyAM0 absent\nat 0 power on\n"
                                "at 100 screenshot " + mRoot + "/stage.png\nat 20000 end\n");
    // The open failed during the low-level stage: the drivers' versions are read, the log is not written.
    EXPECT_TRUE(Has(out, "AudioGate.ko:")) << out;
    EXPECT_FALSE(Has(out, "Write fwupgrader.bin version")) << out;
    EXPECT_TRUE(Has(out, "fwupgrader exited with status 255")) << out;
    EXPECT_NEAR(12000.0, StampOf(out, "reboot mode record"), 10.0) << out;
    EXPECT_TRUE(Has(out, "modules: HwTimer AudioGate Eeprom UsbLinkWatch PanelLight")) << out;
#ifdef RZ_HAVE_PNG
    // The exception screen (white, the report's text) instead of the boot picture: the software
    // version, the stage "Initializing LowLevel", the source file, its line and the message, as
    // its golden image shows them.
    const std::vector<uint8_t> rgb = ReadRgb(mRoot + "/stage.png");
    ASSERT_EQ(320u * 234u * 3u, rgb.size());
    EXPECT_EQ(0xF8, rgb[(220 * 320 + 300) * 3] & 0xF8);
    ExpectGolden("stage", "FwUpgraderLowLevelStage", "the low-level stage");
#endif
}

TEST_F(FwUpgraderBootTest, InUpdateModeTheHostSetsTheNextRebootModeAndIsAnsweredOnItsUpdateInfoShortOrWhole)
{
    WriteRebootMode(0);
    const std::string out = Run("at 0 library\nat 0 shortcuts 5\nat 0 power on\n"
                                "at 1000 sysex FW_UPDATE_INFO 0x10 0x27 0 0\n"
                                "at 1050 sysex FW_UPDATE_INFO 0x10 0x27 0\n"
                                "at 1100 sysex raw 0x90 0x3C 0x40\n"
                                "at 1200 sysex REBOOT_IN_NEW_MODE 1\n"
                                "at 1500 power off\n"
                                "at 1600 shortcuts 0\nat 1600 power on\nat 3000 power off\n");
    // The 10-byte reply of command 62 to target 1.
    EXPECT_EQ(1u, Lines(out, "host receives f0 00 3a 7e 01 01 00 00 3e f7").size() +
                      Lines(out, "host receives FW_UPDATE_INFO:").size() -
                      Lines(out, "host receives FW_UPDATE_INFO: 00 00 00 00").size()) << out;
    // Three value bytes: the error reply, a result word of 0.
    EXPECT_EQ(1u, Lines(out, "host receives FW_UPDATE_INFO: 00 00 00 00").size()) << out;
    EXPECT_TRUE(Has(out, "host receives REBOOT_IN_NEW_MODE: 01 00 00 00")) << out;
    // The next power cycle without keys stays in update mode and resets the mode on entry.
    const std::vector<std::string> records = Lines(out, "reboot mode record: ");
    EXPECT_EQ((std::vector<std::string>{"reboot mode record: 01 00", "reboot mode record: 00 00"}), records) << out;
    EXPECT_TRUE(Has(out, "REBOOT_WITH_FW_UPDATE")) << out;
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

TEST_F(FwUpgraderBootTest, InUpdateModeTheHostUpdatesTheDspsInTwoSegmentsOverAudioGate)
{
    WriteRebootMode(0);
    // The segment files as the host sends them: six header words (update id 7, the index), data.
    std::filesystem::create_directories(mRoot + "/host");
    for (int index = 0; index < 2; ++index) {
        std::ofstream file(mRoot + "/host/seg" + std::to_string(index) + ".bin", std::ios::binary);
        const int32_t header[6] = {7, index, 0, 0, 0, 0};
        file.write(reinterpret_cast<const char*>(header), sizeof(header));
        for (int i = 0; i < (index == 0 ? 125 : 60); ++i)
            file.put(static_cast<char>(index * 100 + i));
    }
    const std::string out = Run("at 0 library\nat 0 shortcuts 5\nat 0 power on\n"
                                "at 500 upload seg0.bin /mnt/Temp/DspUpdateSegFile.bin\n"
                                "at 1500 sysex DSP_FLASH_CHUNK" + Record({0, 7, 0, 0, 0, 2}) + "\n"
                                "at 2500 sysex DSP_FLASH_CHUNK" + Record({1, 7, 0}) + "\n"
                                "at 3500 upload seg1.bin /mnt/Temp/DspUpdateSegFile.bin\n"
                                "at 4500 sysex DSP_FLASH_CHUNK" + Record({1, 7, 1}) + "\n"
                                "at 6000 end\n");
    EXPECT_TRUE(Has(out, "CFPGAManager RUN FPGA AUDIO")) << "the audio FPGA is loaded on the first message";
    EXPECT_TRUE(Has(out, "audio fpga start commands 1,")) << out;
    EXPECT_FALSE(Has(out, "dsp received c0 01")) << "the start command is the FPGA's, unframed";
    const std::vector<std::string> update = Lines(out, "host receives DSP_FLASH_CHUNK: ");
    ASSERT_EQ(4u, update.size()) << out;
    EXPECT_EQ(0u, update[0].find("host receives DSP_FLASH_CHUNK: 03 00 00 00 07 00 00 00 00 00 00 00 00")) << "start";
    EXPECT_EQ(0u, update[1].find("host receives DSP_FLASH_CHUNK: 04 00 00 00 07 00 00 00 00 00 00 00 01")) << "segment 0";
    EXPECT_EQ(0u, update[2].find("host receives DSP_FLASH_CHUNK: 04 00 00 00 07 00 00 00 01 00 00 00 01")) << "segment 1";
    EXPECT_EQ(0u, update[3].find("host receives DSP_FLASH_CHUNK: 03 00 00 00 07 00 00 00 00 00 00 00 00")) << "the final acknowledgement";
}

// A start whose audio image cannot configure the FPGA is answered with the error record, and no
// update runs until a start succeeds: a second start on the same image is refused as well, and
// once the image is whole the next start goes to the DSPs and is acknowledged.
TEST_F(FwUpgraderBootTest, InUpdateModeAStartWhoseAudioImageCannotLoadGetsTheErrorRecordAndNoUpdateRuns)
{
    WriteRebootMode(0);
    const std::string image = mRoot + "/mnt/Bin/AudioGate.bin";
    const std::string start = "sysex DSP_FLASH_CHUNK" + Record({0, 7, 0, 0, 0, 1});
    const std::string out = Run("at 0 library\nat 0 shortcuts 5\nat 0 power on\n"
                                "at 500 hostfile " + image + " ab\n"
                                "at 1000 " + start + "\n"
                                "at 2000 " + start + "\n"
                                "at 3000 hostfile " + image + " " + std::string(64, 'a') + "\n"
                                "at 3500 " + start + "\n"
                                "at 4500 dsp log\n"
                                "at 5000 power off\n");
    const std::vector<std::string> replies = Lines(out, "host receives DSP_FLASH_CHUNK: ");
    ASSERT_EQ(3u, replies.size()) << out;
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(0u, replies[i].find("host receives DSP_FLASH_CHUNK: 03 00 00 00 ff ff ff ff 00 00 00 00 ff ff ff ff ff ff ff ff"))
            << replies[i];
    EXPECT_EQ(0u, replies[2].find("host receives DSP_FLASH_CHUNK: 03 00 00 00 07 00 00 00 00 00 00 00 00")) << "acknowledged";
    EXPECT_EQ(1u, Lines(out, "CFPGAManager RUN FPGA AUDIO").size()) << "only the whole image is loaded";
    std::vector<std::string> updates;
    for (const std::string& line : Lines(out, "dsp received at "))
        if (line.find(": af 00 00 00") != std::string::npos)
            updates.push_back(line.substr(0, line.find(':')));
    EXPECT_EQ(std::vector<std::string>{"dsp received at 3700.100 ms"}, updates) << "START_DSP_UPDATE once, after the good start";
}

TEST_F(FwUpgraderBootTest, ANewUpdaterImageGoesToTheCopierWithoutAModuleSwap)
{
    WriteRebootMode(1);
    std::filesystem::create_directories(mRoot + "/host");
    std::ofstream(mRoot + "/host/fwupgrader.bin") << "a new updater image";
    const std::string out = Run("at 0 library\nat 0 shortcuts 5\nat 0 power on\n"
                                "at 500 upload fwupgrader.bin /mnt/Bin/fwupgrader.bin 3\n"
                                "at 2000 power off\n");
    EXPECT_TRUE(Has(out, "cmd:/mnt/Bin/copier")) << out;
    EXPECT_TRUE(Has(out, "host receives FILE_TRANSFERT ProcessingAck")) << "the copier's answer";
    // The copier installed what the transfer received, as it came (the upload sends it gzipped).
    EXPECT_TRUE(std::filesystem::exists(mRoot + "/mnt/Bin/fwupgrader.bin"));
    EXPECT_GT(std::filesystem::file_size(mRoot + "/mnt/Bin/fwupgrader.bin"), 0u);
    EXPECT_EQ(std::vector<std::string>{"reboot mode record: 00 00"}, Lines(out, "reboot mode record: ")) << out;
    EXPECT_FALSE(Has(out, "rmmod")) << out;
}

#ifdef RZ_HAVE_PNG

TEST_F(FwUpgraderBootTest, TheUpdateScreenMatchesItsGoldenImageAndItsDotsStepEveryHalfSecond)
{
    WriteRebootMode(0);
    // The dots start a few milliseconds after power-up (the controller's answer): 1, 2, 3, none.
    std::string script = "at 0 library\nat 0 shortcuts 5\nat 0 power on\n";
    const int times[] = {100, 600, 1100, 1600, 2100};
    for (int at : times)
        script += "at " + std::to_string(at) + " screenshot " + mRoot + "/dots" + std::to_string(at) + ".png\n";
    script += "at 2200 power off\n";
    const std::string out = Run(script);
    std::vector<int> dots;
    for (int at : times)
        dots.push_back(DotPixels(ReadRgb(mRoot + "/dots" + std::to_string(at) + ".png")));
    ASSERT_GT(dots[0], 0) << out;
    EXPECT_EQ(2 * dots[0], dots[1]);
    EXPECT_EQ(3 * dots[0], dots[2]);
    EXPECT_EQ(0, dots[3]) << "the fourth step blanks the dots";
    EXPECT_EQ(dots[0], dots[4]) << "and the cycle starts again";

    ExpectGolden("dots1100", "FwUpgraderUpdateScreen", "the update screen");
}
#endif

#endif

}  // namespace
