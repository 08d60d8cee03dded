// The simulated board in one object: root directory, clock, SoC, kernel and module programs.
#pragma once

#include <memory>
#include <string>

#include "Board/Peers/AudioFpga.h"
#include "Board/Peers/DspPeer.h"
#include "Board/Peers/FpgaConfiguration.h"
#include "Board/Peers/KeyboardCardPeer.h"
#include "Board/Peers/PanelPeer.h"
#include "Board/Peers/SerialEeprom.h"
#include "Board/Peers/UsbConnectPin.h"
#include "Board/Peers/UsbControllerPeer.h"
#include "Board/Sim/IOCycleRecorder.h"
#include "Board/Sim/SerialTty.h"
#include "Board/Soc/PwmBlock.h"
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
    // The same lines as the update program opens them, /dev/ttyAM0 and /dev/ttyAM1.
    CSerialTty& UsbTty() { return *mUsbTty; }
    CSerialTty& PanelTty() { return *mPanelTty; }
    const std::string& Root() const { return mRoot; }
    // The kernel's Insmod and Rmmod (also reached through /mnt/Bin/insmod and /mnt/Bin/rmmod).
    int Insmod(const std::string& inModule);
    int Rmmod(const std::string& inModule);

    // The devices on the SoC's pins: the audio FPGA with the DSPs behind it, the serial EEPROM
    // (its image kEepromImage in the root), the USB-connection signal and the backlight PWM.
    static constexpr const char* kEepromImage = "eeprom.bin";
    CAudioFpga& AudioFpga() { return mAudioFpga; }
    // The UI FPGA: its configuration only (select line low).
    CUiFpga& UiFpga() { return mUiFpga; }
    CDspPeer& Dsp() { return mDsp; }
    CSerialEeprom& Eeprom() { return mEeprom; }
    CUsbConnectPin& UsbConnect() { return mUsbConnect; }
    CPwmBlock& Pwm() { return mPwm; }
    // The keyboard card behind the audio FPGA.
    CKeyboardCardPeer& KeyboardCard() { return mKeyboardCard; }
    // The program's IO cycles: the panel words each read brought, the cycle of each DSP message.
    CIOCycleRecorder& IOCycles() { return mIOCycles; }

private:
    class VicChip;

    std::string mRoot;
    bool mOwnsRoot = false;
    CSoc mSoc;
    CUsbControllerPeer mUsbController;
    CPanelPeer mPanel;
    std::unique_ptr<VicChip> mChip;
    CAudioFpga mAudioFpga;
    CUiFpga mUiFpga;
    CDspPeer mDsp;
    CSerialEeprom mEeprom;
    CUsbConnectPin mUsbConnect;
    CPwmBlock mPwm;
    CKeyboardCardPeer mKeyboardCard;
    CIOCycleRecorder mIOCycles;
    std::unique_ptr<CSerialTty> mUsbTty;
    std::unique_ptr<CSerialTty> mPanelTty;
};

}  // namespace Board
}  // namespace UC
