// The settings store on the simulated board: the Eeprom module in the in-process kernel over the
// serial EEPROM model, whose image file keeps the records from one power-up to the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Board/Sim/SimBoard.h"
#include "HighLevel/CGlobalSettings.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "tests/Support/RuntimeReset.h"

using namespace UC;
using Bytes = std::vector<uint8_t>;

namespace {

// Runs the settings store against a simulated board and checks both the values it returns and the
// raw bytes in the serial EEPROM. A power-up builds a new board and manager over the same root
// directory, loads the driver modules and then the settings; a power-off destroys them but leaves
// the root. What a test finds after a second power-up has therefore come through the image file
// and not from memory. The root is deleted only at the end of the test.
class SettingsOnTheBoardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char root[] = "/tmp/rz-settings-board-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(root));
        mRoot = root;
    }

    void TearDown() override
    {
        PowerOff();
        std::filesystem::remove_all(mRoot);
    }

    void PowerOff()
    {
        // Teardown runs from user to provider: the global pointer, the store, the manager, then
        // the board whose drivers the manager uses.
        gLowLevelIOMgr = nullptr;
        CGlobalSettings::ClearForNewRun();
        mManager.reset();
        mBoard.reset();
    }

    // Boots the board on the same root and runs the program's settings start.
    void PowerUp(bool inKeyboardModel)
    {
        // The previous board has to be gone before a new one opens the same root. On the first
        // call there is nothing to release.
        PowerOff();
        TestSupport::ResetRuntimeGlobals();
        Board::CSimBoard::Options options;
        options.root = mRoot;
        mBoard.reset(new Board::CSimBoard(options));
        // The modules are loaded before the manager's Init, so that their devices exist when it
        // runs.
        ASSERT_EQ(0, mBoard->Insmod("Eeprom"));
        ASSERT_EQ(0, mBoard->Insmod("PanelLight"));
        const std::string marker = mRoot + "/mnt/Bin/Keyboard.conf";
        // The marker file's presence selects the keyboard model. It is removed explicitly because
        // the root, and a marker from an earlier power-up, outlive the board.
        if (inKeyboardModel)
            std::ofstream(marker) << "Keyboard model\n";
        else
            std::filesystem::remove(marker);
        mManager.reset(new LowLevelIOMgr());
        testing::internal::CaptureStdout();
        mManager->Init();
        gLowLevelIOMgr = mManager.get();
        // The store is cleared first, then given its manager, and only then loaded, because
        // loading reads through that manager.
        CGlobalSettings::ClearForNewRun();
        CGlobalSettings::SetLowLevelIOMgr(mManager.get());
        CGlobalSettings::ReadDebugConf();
        CGlobalSettings::Load(true, false);
        testing::internal::GetCapturedStdout();
    }

    Bytes Image(uint32_t inAddress, uint32_t inCount) const
    {
        Bytes bytes;
        for (uint32_t i = 0; i < inCount; ++i)
            bytes.push_back(mBoard->Eeprom().Byte(inAddress + i));
        return bytes;
    }

    uint16_t ImageWord(uint32_t inAddress) const
    {
        // The low byte comes first, and the shift binds tighter than the or: bytes 0x0A, 0x00 give
        // 10.
        return static_cast<uint16_t>(mBoard->Eeprom().Byte(inAddress) | mBoard->Eeprom().Byte(inAddress + 1) << 8);
    }

    std::string mRoot;
    std::unique_ptr<Board::CSimBoard> mBoard;
    std::unique_ptr<LowLevelIOMgr> mManager;
};

}  // namespace

TEST_F(SettingsOnTheBoardTest, ABlankPartIsInitialisedAndSettingsSurviveAPowerCycle)
{
    PowerUp(true);
    EXPECT_EQ(Bytes({0xFE, 0xCA, 0x86, 0x25, 0xCA, 0xCA, 0x69, 0x88, 0xDE, 0xFA, 0x41, 0x78, 0xFE, 0xAF, 0x0B, 0x12}),
              Image(320, 16));
    EXPECT_EQ(Bytes({0x86, 0x25, 0xFE, 0xCA, 0x69, 0x88, 0xCA, 0xCA, 0x41, 0x78, 0xDE, 0xFA, 0x0B, 0x12, 0xFE, 0xAF}),
              Image(2304, 16));
    EXPECT_EQ(10, ImageWord(0)) << "version";
    // Each parameter takes two bytes, so parameter 4 of the global block lies at byte 8.
    EXPECT_EQ(8128, ImageWord(2 * 4)) << "Global Tune";
    EXPECT_EQ(0, ImageWord(2048)) << "reboot mode";
    EXPECT_EQ(1, ImageWord(2080)) << "keyboard model";
    EXPECT_EQ(Bytes(12, 0), Image(352, 12)) << "owner name";

    CGlobalSettings::SetSystemParameter(kSystemKindGlobal, 13, 140);
    CGlobalSettings::SaveGlobalSettings();
    CGlobalSettings::SetSystemParameter(kSystemKindMidi, 2, 11);
    CGlobalSettings::SaveMidiSettings();
    CGlobalSettings::SetSystemParameter(kSystemKindCalibration, 14, 60);
    CGlobalSettings::SaveCalibrationSettings();
    CGlobalSettings::SetOwnerName("Studio B");
    CGlobalSettings::SetRebootMode(REBOOT_WITH_FW_UPDATE);

    // This drops everything held in memory, so the values below can only match if the save calls
    // reached the image.
    PowerUp(true);
    EXPECT_EQ(140, CGlobalSettings::GetSystemParameter(kSystemKindGlobal, 13));
    EXPECT_EQ(11, CGlobalSettings::GetSystemParameter(kSystemKindMidi, 2));
    EXPECT_EQ(60, CGlobalSettings::GetSystemParameter(kSystemKindCalibration, 14));
    EXPECT_EQ(REBOOT_WITH_FW_UPDATE, CGlobalSettings::GetRebootMode());
    char owner[12];
    CGlobalSettings::GetOwnerName(owner);
    EXPECT_STREQ("Studio B", owner);
}

TEST_F(SettingsOnTheBoardTest, TheMachineTypeFollowsTheMarkerFileAcrossPowerUps)
{
    PowerUp(true);
    CGlobalSettings::SetSystemParameter(kSystemKindMidi, 2, 7);
    CGlobalSettings::SaveMidiSettings();
    PowerUp(false);
    EXPECT_FALSE(CGlobalSettings::IsKeyboardModel());
    EXPECT_EQ(0, ImageWord(2080));
    EXPECT_EQ(0, ImageWord(512 + 2)) << "Keyboard Mode";
    // Parameter 2 of the MIDI block starting at 512 lies at 512 + 2 * 2 = 516. The change of model
    // must leave it alone.
    EXPECT_EQ(7, ImageWord(512 + 4)) << "the MIDI channel kept";
}
