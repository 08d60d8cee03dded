// The runner's commands for the serial peers, the keyboard card and /proc/IODriver: a scripted
// session with MainIODriver loaded shows what the host, the panel and the program receive.
#include <gtest/gtest.h>

#include <sstream>

#include "Board/Runner/BoardCommands.h"
#include "Board/Runner/IODriverCommands.h"
#include "Board/Runner/PeerCommands.h"
#include "Board/Runner/ScriptRunner.h"
#include "Board/Runner/SerialPeerCommands.h"
#include "Board/Sim/SimBoard.h"

using namespace UC;

TEST(IODriverRunnerTest, ScriptedSessionThroughTheDriver)
{
    // The board is declared before the runner whose commands use it, so it is destroyed after it.
    Board::CSimBoard board;
    std::ostringstream out;
    Board::CScriptRunner runner(out);
    Board::AddBoardCommands(runner, board);
    Board::AddPeerCommands(runner, board);
    Board::AddSerialPeerCommands(runner, board);
    Board::AddIODriverCommands(runner);
    // The reads asked for at 3 and 17 ms complete at 10 and 20 ms, so the first collects the panel
    // and key input of 2 ms and the second the MIDI of 16 ms. The last two commands are wrong on
    // purpose: Parse accepts them, and they are reported when they run.
    std::istringstream script(
        "at 0 fpga configure\n"
        "at 0 insmod MainIODriver\n"
        "at 0 open /proc/IODriver\n"
        "at 1 iomidi 1 1\n"
        "at 1 iozone 1 2 60 127 12\n"
        "at 2 panel 0x05 0x0A 0xBC\n"
        "at 2 key on 64 100\n"
        "at 3 read /proc/IODriver 2056\n"
        "at 15 iowrite 0 0x90 0x3C 0x40\n"
        "at 16 midi 0xB0 0x07 0x64\n"
        "at 17 read /proc/IODriver 2056\n"
        "at 20 iowrite 1 0x81 0x04\n"
        "at 21 key off 64\n"
        "at 30 leds\n"
        "at 31 key up 64\n"
        "at 31 panel 256 0 0\n");
    std::string error;
    ASSERT_TRUE(runner.Parse(script, &error)) << error;
    runner.Run();
    const std::string text = out.str();
    // Key 64 raised by the zone's 12 is 76, hex 4c, and velocity 100 is hex 64. Three MIDI bytes
    // at 0.32 ms each take 0.96 ms, hence 2.960 for the key pressed at 2 ms.
    const char* expected[] = {
        "[     2.960 ms] host receives 91 4c 64\n",
        "[    10.000 ms] read /proc/IODriver -> 2056: usb 0, panel 4 a5 05 0a bc, dsp 0, keyboard 4 23 98 40 64\n",
        "[    15.000 ms] iowrite link 0: 0, written 3\n",
        "[    15.960 ms] host receives 90 3c 40\n",
        "[    20.000 ms] read /proc/IODriver -> 2056: usb 3 b0 07 64, panel 0, dsp 0, keyboard 0\n",
        "[    21.960 ms] host receives 81 4c 00\n",
        "[    30.000 ms] led banks 0..7: 00 00 81 00 00 00 00 00 (1 messages since the last look)\n",
        "[    31.000 ms] key: on|off KEY [VELOCITY [OCTAVE 0..15, 8 none]]\n",
        "[    31.000 ms] panel: '256' is not 0..255\n",
    };
    // Each search starts at the beginning of the text, so the timestamps, not the positions, pin
    // the order.
    for (const char* line : expected)
        EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
}
