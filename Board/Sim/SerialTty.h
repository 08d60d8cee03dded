// The serial devices of the update program, /dev/ttyAM0 and /dev/ttyAM1: while one is open, its
// peer's bytes wait in the device's input (select reports it readable, a read takes what is there
// and gives 0 bytes when nothing is), what the program writes reaches the peer at once, and the
// terminal settings it applies are recorded. Closed, the line goes back to the SoC's UART.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace UC {
namespace Board {

class CSerialLinePeer;
class CUart;

class CSerialTty
{
public:
    // The terminal settings as the program applied them (TCSETS), and the input flushes (TCFLSH).
    struct Settings
    {
        bool applied = false;
        unsigned inputFlags = 0;
        unsigned outputFlags = 0;
        unsigned controlFlags = 0;
        unsigned localFlags = 0;
        uint8_t vmin = 0xFF;
        uint8_t vtime = 0xFF;
        unsigned inputFlushes = 0;
    };

    CSerialTty(std::string inPath, CSerialLinePeer& ioPeer, CUart& ioUart);
    ~CSerialTty();
    CSerialTty(const CSerialTty&) = delete;
    CSerialTty& operator=(const CSerialTty&) = delete;

    // A board without the device: opening it fails with ENOENT.
    void SetPresent(bool inPresent);
    Settings GetSettings() const;
    bool IsOpen() const;

private:
    class Device;
    struct State;

    std::string mPath;
    std::shared_ptr<State> mState;
};

}  // namespace Board
}  // namespace UC
