// The update program's hand-over on the simulated board: HwTimer and AudioGate removed and
// MainIODriver inserted through the shell, as fixed command lines, in that order.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Board/Kernel/Kernel.h"
#include "Board/Sim/SimBoard.h"
#include "Platform/Device.h"
#include "Platform/Shell.h"

using namespace UC;

namespace {

const char* const kHandOver[] = {
    "/mnt/Bin/rmmod HwTimer",
    "/mnt/Bin/rmmod AudioGate",
    "/mnt/Bin/insmod /mnt/Bin/MainIODriver.ko",
};

class HandOverTest : public ::testing::Test
{
protected:
    // The modules as the boot scripts leave them for the update program.
    void SetUp() override
    {
        for (const char* module : {"HwTimer", "AudioGate", "Eeprom", "UsbLinkWatch", "PanelLight"})
            ASSERT_EQ(0, mBoard.Insmod(module)) << module;
        Board::Kernel::ClearLog();
    }
    std::vector<int> HandOver()
    {
        std::vector<int> statuses;
        for (const char* line : kHandOver)
            statuses.push_back(Platform::RunShell(line));
        return statuses;
    }
    bool LogHas(const std::string& inText) { return Board::Kernel::LogText().find(inText) != std::string::npos; }

    Board::CSimBoard mBoard;
};

}  // namespace

TEST_F(HandOverTest, ShellSwapsTheModulesAndTheDriverTakesTheFpgaInterrupt)
{
    EXPECT_EQ((std::vector<int>{0, 0, 0}), HandOver());
    EXPECT_EQ((std::vector<std::string>{"Eeprom", "UsbLinkWatch", "PanelLight", "MainIODriver"}), Board::Kernel::LoadedModules());
    EXPECT_TRUE(LogHas("<6>FPGA_AU IRQ registered\n"));
    EXPECT_FALSE(LogHas("failed"));
    const int fd = Platform::DevOpen("/proc/IODriver", O_RDWR | O_EXCL);
    EXPECT_GE(fd, 0);
    Platform::DevClose(fd);
}

TEST_F(HandOverTest, AudioGateStillOpenKeepsItsInterruptAndTheDriverSaysSo)
{
    const int gate = Platform::DevOpen("/proc/AudioGate", O_RDWR);
    ASSERT_GE(gate, 0);
    EXPECT_EQ((std::vector<int>{0, 1, 0}), HandOver());
    EXPECT_TRUE(Board::Kernel::IsLoaded("AudioGate"));
    EXPECT_TRUE(Board::Kernel::IsLoaded("MainIODriver"));
    EXPECT_TRUE(LogHas("<6>request irq FPGA_AU failed: -16"));
    EXPECT_TRUE(LogHas("<6>IODriver init done\n"));  // the load succeeds all the same
    Platform::DevClose(gate);
}
