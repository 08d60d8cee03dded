// The runner with the devices on the SoC's pins: the update program's version reads of the small
// modules, a DSP conversation through AudioGate, the USB cable, the backlight and the EEPROM.
#include <gtest/gtest.h>

#include <sstream>

#include "Board/Runner/BoardCommands.h"
#include "Board/Runner/PeerCommands.h"
#include "Board/Runner/ScriptRunner.h"
#include "Board/Sim/SimBoard.h"

using namespace UC;

namespace {

// Runs a script on a fresh board and returns what the runner printed. A parse error is only an
// EXPECT, because ASSERT can't be used in a function that returns a value; the run then still goes
// on.
std::string RunScript(const std::string& inScript)
{
    Board::CSimBoard board;
    std::ostringstream out;
    Board::CScriptRunner runner(out);
    Board::AddBoardCommands(runner, board);
    Board::AddPeerCommands(runner, board);
    std::istringstream script(inScript);
    std::string error;
    EXPECT_TRUE(runner.Parse(script, &error)) << error;
    runner.Run();
    return out.str();
}

// Each line is searched for after the end of the previous match, so other output may come between
// them but a swapped order fails. The ASSERT leaves only this helper, not the test that called it.
void ExpectInOrder(const std::string& inOut, const std::vector<std::string>& inLines)
{
    size_t at = 0;
    for (const std::string& line : inLines) {
        const size_t found = inOut.find(line, at);
        ASSERT_NE(std::string::npos, found) << line << "\nin\n" << inOut;
        at = found + line.size();
    }
}

}  // namespace

TEST(PeerCommandsTest, UpdateProgramStartReadsEverySmallModulesVersionIn16Bytes)
{
    // The boot scripts load the five modules; the update program then asks each for its
    // version, in its order: open, request, a read of 16 bytes, close.
    struct Driver
    {
        const char* path;
        // Pasted into the ioctl line as it stands, which lets the hwtimer entry carry two numbers.
        const char* request;
        const char* version;
    };
    const Driver kDrivers[] = {
        {"/proc/hwtimer", "0x8004F009 0xF00B", "901.0.110"}, {"/proc/PanelLight", "0xF108", "901.0.177"},
        {"/proc/UsbLinkWatch", "0xF103", "901.0.110"},       {"/proc/EEPROM", "0xF503", "904.0.002"},
        {"/proc/AudioGate", "0xF103", "901.0.165"},
    };
    std::string script;
    // The module names are not the /proc names: Eeprom serves /proc/EEPROM and HwTimer
    // /proc/hwtimer. All are loaded at 0 ms, before the first open at 1 ms.
    for (const char* module : {"HwTimer", "AudioGate", "Eeprom", "UsbLinkWatch", "PanelLight"})
        script += std::string("at 0 insmod ") + module + "\n";
    std::vector<std::string> expected;
    for (const Driver& driver : kDrivers) {
        const std::string path = driver.path;
        script += "at 1 open " + path + "\nat 1 ioctl " + path + " " + driver.request + "\nat 1 read " + path +
                  " 16\nat 1 close " + path + "\n";
        // The read reports the full 16 bytes asked for, though a version such as 901.0.110 has
        // only 9 characters.
        expected.push_back("read " + path + " -> 16: \"" + driver.version + "\"");
    }
    ExpectInOrder(RunScript(script), expected);
}

TEST(PeerCommandsTest, DspConversationCableBacklightAndEeprom)
{
    // Several reads are issued before there is anything to return, and finish when a later line
    // supplies it: the one at 0 ms waits for the answer to the gate message of 1 ms, the one at
    // 1.5 ms for the dsp line at 2 ms, and the USB read at 3 ms for the unplug at 4 ms. The EEPROM
    // ioctl sets the address, 0x0800, that the following write goes to.
    const std::string out = RunScript(R"(
at 0 fpga configure
at 0 insmod AudioGate
at 0 open /proc/AudioGate
at 0 read /proc/AudioGate 520
at 1 gate 0x80 4 0x29 0 0 0
at 1.5 read /proc/AudioGate 520
at 2 dsp 0x08 1 2 3
at 3 usb plug
at 3 insmod UsbLinkWatch
at 3 open /proc/UsbLinkWatch
at 3 read /proc/UsbLinkWatch 8
at 4 usb unplug
at 5 insmod PanelLight
at 5 backlight
at 6 insmod Eeprom
at 6 open /proc/EEPROM
at 6 ioctl /proc/EEPROM 0x4004F500 0x0800
at 6 write /proc/EEPROM 0x12 0x34
at 6 eeprom 0x0800 2
)");
    // The time stamps are part of the match, so they check when a waiting read returns as well as
    // what it holds: the DSP's answer to 0x29 comes back as a9 at 1.2 ms, 0.2 ms after the gate
    // message.
    ExpectInOrder(out, {"[     1.000 ms] gate 80 04 29 00 00 00: 520",
                        "[     1.200 ms] read /proc/AudioGate -> 520: dsp 8 a9 00 04 00 00 00 00 00, keyboard 0",
                        "[     2.000 ms] read /proc/AudioGate -> 520: dsp 4 08 01 02 03, keyboard 0",
                        "[     4.000 ms] read /proc/UsbLinkWatch -> 8: nb_IRQ_missed 0, wakeup_type 0, Connection_Status 0",
                        "[     5.000 ms] backlight 60.0 % at 20003 Hz", "[     6.000 ms] eeprom 0x0800: 12 34"});
}
