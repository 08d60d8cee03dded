// The simulated board in one object: a root directory, the virtual clock from 0, the SoC with
// its bus, the in-process kernel and the insmod and rmmod programs. One board at a time.
#pragma once

#include <memory>
#include <string>

#include "Board/Peers/PanelPeer.h"
#include "Board/Peers/UsbControllerPeer.h"
#include "Board/Soc/Soc.h"

namespace UC {
namespace Board {

class CSimBoard
{
public:
    struct Options
    {
        // The directory standing for "/"; empty: a fresh temporary one, removed with the board.
        std::string root;
    };

    CSimBoard();
    explicit CSimBoard(const Options& inOptions);
    ~CSimBoard();
    CSimBoard(const CSimBoard&) = delete;
    CSimBoard& operator=(const CSimBoard&) = delete;

    CSoc& Soc() { return mSoc; }
    // The peers on the serial lines: the USB controller on UART0, the panel on UART1.
    CUsbControllerPeer& UsbController() { return mUsbController; }
    CPanelPeer& Panel() { return mPanel; }
    const std::string& Root() const { return mRoot; }
    // The kernel's Insmod and Rmmod (also reached through /mnt/Bin/insmod and /mnt/Bin/rmmod).
    int Insmod(const std::string& inModule);
    int Rmmod(const std::string& inModule);

private:
    class VicChip;

    std::string mRoot;
    bool mOwnsRoot = false;
    CSoc mSoc;
    CUsbControllerPeer mUsbController;
    CPanelPeer mPanel;
    std::unique_ptr<VicChip> mChip;
};

}  // namespace Board
}  // namespace UC
