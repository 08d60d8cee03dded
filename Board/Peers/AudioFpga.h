// Model of the audio FPGA: its serial configuration, the nibble-strobe message bus from the
// processor to the DSPs and the keyboard card, and the bit-clocked queue of their messages back,
// announced by one interrupt edge per waiting message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "Board/Peers/FpgaConfiguration.h"

namespace UC {
namespace Board {

class CSoc;

// A device behind the FPGA (the DSPs, the keyboard card): receives the body of each message the
// processor sends it.
class CFpgaPeer
{
public:
    virtual ~CFpgaPeer() = default;
    virtual void OnFpgaMessage(const uint8_t* inBytes, size_t inLength) = 0;
};

class CAudioFpga
{
public:
    static constexpr uint8_t kStartCommand = 0xC0;
    static constexpr uint8_t kDspMessage = 0x80;
    static constexpr uint8_t kKeyboardMessage = 0x06;
    // Bytes after the header of one message towards the processor.
    static constexpr size_t kMaxReadBody = 127;
    // An image shorter than this leaves DONE low.
    static constexpr unsigned kMinImageBits = CFpgaConfiguration::kMinImageBits;

    // Wires the model to the SoC: the GPIO lines of its configuration, write and read sides, and
    // its interrupt on external interrupt 4. The configuration lines are outputs from reset, as
    // the boot loader leaves them.
    void Attach(CSoc& ioSoc);

    // Configuration lines (port H): select (1 = this FPGA), PROGRAM, clock, data. INIT and DONE
    // are outputs.
    void SetSelect(bool inHigh);
    void SetProgram(bool inHigh);
    void SetConfigClock(bool inHigh);
    void SetConfigData(bool inHigh) { mConfig.SetConfigData(inHigh); }
    bool InitLine() const { return mConfig.InitLine(); }
    bool DoneLine() const { return mConfig.DoneLine(); }
    // Power-up shortcut for tests and the runner: as if an image had been loaded.
    void SetConfigured(bool inConfigured);
    unsigned ConfigBits() const { return mConfig.ConfigBits(); }
    const CFpgaConfiguration& Config() const { return mConfig; }

    // Write side: message strobe, the nibble bus and its strobe.
    void SetMessageStrobe(bool inHigh);
    void SetNibble(uint8_t inNibble) { mNibble = inNibble & 0x0F; }
    void SetNibbleStrobe(bool inHigh);

    // Read side: the read clock from the processor, the data line and the interrupt towards it.
    void SetReadClock(bool inHigh);
    bool DataLine() const { return mData; }
    bool IrqLine() const { return mIrq; }

    // Messages of the devices behind the FPGA towards the processor; longer ones are split into
    // several FPGA messages. Dropped while the FPGA is not configured.
    void SendFromDsp(const uint8_t* inBytes, size_t inLength);
    void SendFromKeyboardCard(const uint8_t* inBytes, size_t inLength);
    size_t WaitingMessages() const { return mOutgoing.size(); }

    void AttachDsp(CFpgaPeer* inPeer) { mDsp = inPeer; }
    void AttachKeyboardCard(CFpgaPeer* inPeer) { mKeyboard = inPeer; }
    // Called on every change of the interrupt and data outputs (the board routes them to the
    // external interrupt pin and the GPIO input).
    void OnIrqChange(std::function<void(bool)> inCallback) { mIrqChanged = std::move(inCallback); }
    void OnDataChange(std::function<void(bool)> inCallback) { mDataChanged = std::move(inCallback); }
    void OnConfigChange(std::function<void(bool inInit, bool inDone)> inCallback) { mConfigChanged = std::move(inCallback); }

    // What the processor sent: every nibble (when traced), start commands, refused messages.
    void TraceNibbles(bool inOn) { mTraceNibbles = inOn; }
    const std::vector<uint8_t>& Nibbles() const { return mNibbles; }
    void ClearNibbles() { mNibbles.clear(); }
    unsigned StartCommands() const { return mStartCommands; }
    uint8_t LastStartArgument() const { return mLastStartArgument; }
    unsigned RefusedMessages() const { return mRefused; }
    unsigned DroppedReplies() const { return mDroppedReplies; }

private:
    void Reset();
    void TakeByte(uint8_t inByte);
    void Dispatch();
    void Queue(std::vector<uint8_t> inMessage);
    // An output line to inHigh, telling its listener of a change.
    static void Drive(bool& ioLine, bool inHigh, const std::function<void(bool)>& inChanged);
    void NotifyConfig();

    CSoc* mSoc = nullptr;
    bool mSelect = false;
    CFpgaConfiguration mConfig;

    bool mMessageStrobe = false;
    bool mNibbleStrobe = false;
    uint8_t mNibble = 0;
    bool mHaveLowNibble = false;
    uint8_t mLowNibble = 0;
    std::vector<uint8_t> mIncoming;
    size_t mExpected = 0;
    bool mDiscarding = true;

    bool mReadClock = false;
    bool mData = false;
    bool mIrq = false;
    std::deque<std::vector<uint8_t>> mOutgoing;
    size_t mBitPosition = 0;

    CFpgaPeer* mDsp = nullptr;
    CFpgaPeer* mKeyboard = nullptr;
    std::function<void(bool)> mIrqChanged;
    std::function<void(bool)> mDataChanged;
    std::function<void(bool, bool)> mConfigChanged;

    bool mTraceNibbles = false;
    std::vector<uint8_t> mNibbles;
    unsigned mStartCommands = 0;
    uint8_t mLastStartArgument = 0;
    unsigned mRefused = 0;
    unsigned mDroppedReplies = 0;
};

}  // namespace Board
}  // namespace UC
