// Model of the audio FPGA.
#include "Board/Peers/AudioFpga.h"

#include <algorithm>
#include <optional>

#include "Board/Soc/Soc.h"

namespace UC {
namespace Board {

namespace {

// The lines of the FPGA on the GPIO ports, by data register and bit.
constexpr uint32_t kPortA = 0xFFFDF000;
// Bits 0 and 2 of this port are the processor's outputs to the model; bit 5 runs the other way and
// is set as an input level from the data callback in Attach.
constexpr uint32_t kReadClock = 1U << 0;
constexpr uint32_t kMessageStrobe = 1U << 2;
constexpr unsigned kReadDataBit = 5;
constexpr uint32_t kPortB = 0xFFFDF004;
constexpr uint32_t kNibbleMask = 0x0F;
constexpr uint32_t kPortE = 0xFFFDD000;
constexpr uint32_t kNibbleStrobe = 1U << 6;
constexpr uint32_t kPortH = 0xFFFDC004;
constexpr uint32_t kSelect = 1U << 2;
constexpr unsigned kInitBit = 3;
constexpr uint32_t kConfigClock = 1U << 4;
constexpr unsigned kDoneBit = 5;
constexpr uint32_t kConfigData = 1U << 6;
constexpr uint32_t kProgram = 1U << 7;
constexpr unsigned kIrqLine = 4;

// The exclusive-or leaves a one in each output bit that differs: outputs going from 0x05 to 0x01
// give 0x04, so the message strobe moved and the read clock did not.
uint32_t Changed(const CGpioPort& inPort, uint32_t inPrevious) { return inPort.Outputs() ^ inPrevious; }

// Entry points from outside the bus (peers, tests) hold it while the model changes.
class BusHold
{
public:
    explicit BusHold(CSoc* inSoc)
    {
        // Without a SoC there is no bus to hold, so a model that has not been attached can still
        // be driven directly.
        if (inSoc)
            mGuard.emplace(inSoc->Bus());
    }

private:
    // Empty for a null SoC; otherwise the bus stays held until the BusHold goes out of scope.
    std::optional<CSocBus::Guard> mGuard;
};

}  // namespace

void CAudioFpga::Attach(CSoc& ioSoc)
{
    mSoc = &ioSoc;
    CSocBus::Guard guard(ioSoc.Bus());
    CGpioPort& portA = ioSoc.Gpio(kPortA);
    CGpioPort& portH = ioSoc.Gpio(kPortH);
    // The listeners keep this pointer, and the callbacks below keep references to the SoC and its
    // ports, so both sides must stay alive while either can still call the other.
    portA.AddWriteListener([this](const CGpioPort& inPort, uint32_t inPrevious) {
        uint32_t changed = Changed(inPort, inPrevious);
        if (changed & kMessageStrobe)
            SetMessageStrobe(inPort.Output(2));
        if (changed & kReadClock)
            SetReadClock(inPort.Output(0));
    });
    // The nibble is a plain level and needs no edge test; it takes effect when the strobe on port
    // E rises.
    ioSoc.Gpio(kPortB).AddWriteListener(
        [this](const CGpioPort& inPort, uint32_t) { SetNibble(static_cast<uint8_t>(inPort.Outputs() & kNibbleMask)); });
    ioSoc.Gpio(kPortE).AddWriteListener([this](const CGpioPort& inPort, uint32_t inPrevious) {
        if (Changed(inPort, inPrevious) & kNibbleStrobe)
            SetNibbleStrobe(inPort.Output(6));
    });
    portH.AddWriteListener([this](const CGpioPort& inPort, uint32_t inPrevious) {
        uint32_t changed = Changed(inPort, inPrevious);
        // Select and data are taken before the edges below: one write may move all four lines, and
        // PROGRAM and the clock are judged with the select level of that same write.
        SetSelect(inPort.Output(2));
        SetConfigData(inPort.Output(6));
        if (changed & kProgram)
            SetProgram(inPort.Output(7));
        if (changed & kConfigClock)
            SetConfigClock(inPort.Output(4));
    });
    portH.WriteDirection(portH.Direction() | kSelect | kConfigClock | kConfigData | kProgram);
    // PROGRAM idles high: the FPGAs wait for its falling edge.
    portH.WriteData(portH.Latch() | kProgram);
    OnIrqChange([&ioSoc](bool inHigh) { ioSoc.ResetClock().SetExternalPin(kIrqLine, inHigh); });
    OnDataChange([&portA](bool inHigh) { portA.SetInputLevel(kReadDataBit, inHigh); });
    OnConfigChange([&portH](bool inInit, bool inDone) {
        portH.SetInputLevel(kInitBit, inInit);
        portH.SetInputLevel(kDoneBit, inDone);
    });
    // Passes on the present INIT and DONE levels once, as the port inputs would otherwise learn
    // them at the next change.
    NotifyConfig();
}

void CAudioFpga::SetSelect(bool inHigh) { mSelect = inHigh; }

void CAudioFpga::SetProgram(bool inHigh)
{
    const CFpgaConfiguration::Edge edge = mConfig.SetProgram(inHigh, mSelect);
    // PROGRAM low also clears the message side.
    if (edge == CFpgaConfiguration::Edge::kCleared)
        Reset();
    if (edge != CFpgaConfiguration::Edge::kNone)
        NotifyConfig();
}

void CAudioFpga::SetConfigClock(bool inHigh)
{
    if (mConfig.SetConfigClock(inHigh, mSelect))
        NotifyConfig();
}

void CAudioFpga::SetConfigured(bool inConfigured)
{
    BusHold hold(mSoc);
    // Partial and waiting messages are dropped in both directions, whether the FPGA becomes
    // configured or unconfigured.
    Reset();
    mConfig.SetConfigured(inConfigured);
    NotifyConfig();
}

// Clears the message state but keeps the counters, the nibble trace and the last strobe and clock
// levels, so the next edge is still measured against the real line.
void CAudioFpga::Reset()
{
    mHaveLowNibble = false;
    mIncoming.clear();
    mExpected = 0;
    // Bytes are ignored until a message strobe opens a message.
    mDiscarding = true;
    mOutgoing.clear();
    mBitPosition = 0;
    Drive(mIrq, false, mIrqChanged);
    Drive(mData, false, mDataChanged);
}

void CAudioFpga::NotifyConfig()
{
    if (mConfigChanged)
        mConfigChanged(mConfig.InitLine(), mConfig.DoneLine());
}

void CAudioFpga::SetMessageStrobe(bool inHigh)
{
    bool rising = inHigh && !mMessageStrobe;
    // Stored even while DONE is low, so a strobe held high through configuration does not count as
    // a rising edge afterwards.
    mMessageStrobe = inHigh;
    if (!rising || !DoneLine())
        return;
    if (!mIncoming.empty())
        ++mRefused;  // the previous message never completed
    mIncoming.clear();
    // Drops an unpaired nibble, so that the next one is again the low half of a byte.
    mHaveLowNibble = false;
    mExpected = 0;
    mDiscarding = false;
}

void CAudioFpga::SetNibbleStrobe(bool inHigh)
{
    bool rising = inHigh && !mNibbleStrobe;
    mNibbleStrobe = inHigh;
    if (!rising || !DoneLine())
        return;
    // Traced before pairing, so nibbles of bytes that TakeByte discards appear as well.
    if (mTraceNibbles)
        mNibbles.push_back(mNibble);
    if (!mHaveLowNibble) {
        mLowNibble = mNibble;
        mHaveLowNibble = true;
        return;
    }
    mHaveLowNibble = false;
    // The low nibble comes first: 0x0 and then 0x8 make 0x80, the type byte of a DSP message.
    TakeByte(static_cast<uint8_t>(mLowNibble | (mNibble << 4)));
}

void CAudioFpga::TakeByte(uint8_t inByte)
{
    if (mDiscarding)
        return;  // bytes without a message strobe before them
    mIncoming.push_back(inByte);
    if (mIncoming.size() == 1) {
        if (inByte == kStartCommand) {
            // A start command has no length byte: its type and one argument are the whole message.
            mExpected = 2;
        } else if (inByte != kDspMessage && inByte != kKeyboardMessage) {
            ++mRefused;
            // Emptied so that the next message strobe does not count this refused message again as
            // an incomplete one.
            mIncoming.clear();
            mDiscarding = true;
        }
        return;
    }
    // The total covers the type and length bytes: a length of 3 gives 5, and a length of 0 gives
    // 2, which dispatches at once with an empty body.
    if (mIncoming.size() == 2 && mIncoming[0] != kStartCommand)
        mExpected = 2 + static_cast<size_t>(inByte);
    if (mIncoming.size() == mExpected)
        Dispatch();
}

void CAudioFpga::Dispatch()
{
    std::vector<uint8_t> message;
    // Takes the bytes out before the peer is called, which leaves mIncoming empty, so the next
    // strobe does not see an unfinished message.
    message.swap(mIncoming);
    mDiscarding = true;
    if (message[0] == kStartCommand) {
        ++mStartCommands;
        mLastStartArgument = message[1];
        return;
    }
    CFpgaPeer* peer = message[0] == kDspMessage ? mDsp : mKeyboard;
    // With no peer attached the message is dropped without being counted.
    if (peer)
        peer->OnFpgaMessage(message.data() + 2, message.size() - 2);
}

void CAudioFpga::SendFromDsp(const uint8_t* inBytes, size_t inLength)
{
    BusHold hold(mSoc);
    size_t done = 0;
    // The body runs at least once, so an empty input still queues a message with header 0. 300
    // bytes become messages of 127, 127 and 46.
    do {
        size_t n = std::min(inLength - done, kMaxReadBody);
        std::vector<uint8_t> message;
        message.push_back(static_cast<uint8_t>(n));
        message.insert(message.end(), inBytes + done, inBytes + done + n);
        Queue(std::move(message));
        done += n;
    } while (done < inLength);
}

void CAudioFpga::SendFromKeyboardCard(const uint8_t* inBytes, size_t inLength)
{
    // The first body byte of a keyboard message is the FPGA's own and not part of the stream.
    BusHold hold(mSoc);
    size_t done = 0;
    do {
        size_t n = std::min(inLength - done, kMaxReadBody - 1);
        std::vector<uint8_t> message;
        // The count includes the extra byte: 200 bytes split into 126 and 74, with headers 0xFF
        // and 0xCB.
        message.push_back(static_cast<uint8_t>(0x80 | (n + 1)));
        message.push_back(0);
        message.insert(message.end(), inBytes + done, inBytes + done + n);
        Queue(std::move(message));
        done += n;
    } while (done < inLength);
}

void CAudioFpga::Queue(std::vector<uint8_t> inMessage)
{
    if (!DoneLine()) {
        ++mDroppedReplies;
        return;
    }
    mOutgoing.push_back(std::move(inMessage));
    // Raised for the first waiting message; for later ones SetReadClock makes the edge when the
    // message before them has been read out.
    if (mOutgoing.size() == 1)
        Drive(mIrq, true, mIrqChanged);
}

void CAudioFpga::SetReadClock(bool inHigh)
{
    bool rising = inHigh && !mReadClock;
    mReadClock = inHigh;
    if (!rising || !DoneLine())
        return;
    if (mOutgoing.empty()) {
        Drive(mData, false, mDataChanged);
        return;
    }
    const std::vector<uint8_t>& head = mOutgoing.front();
    size_t byte = mBitPosition / 8;
    // Bits leave from the highest down: position 10 is bit 5 of byte 1.
    unsigned bit = 7 - static_cast<unsigned>(mBitPosition % 8);
    Drive(mData, ((head[byte] >> bit) & 1) != 0, mDataChanged);
    if (++mBitPosition < head.size() * 8)
        return;
    // The whole message is out: the line drops, and rises again for the next one.
    mOutgoing.pop_front();
    mBitPosition = 0;
    Drive(mIrq, false, mIrqChanged);
    // Drive ignores a call that keeps the level, so without the drop just before, this would give
    // no new edge.
    if (!mOutgoing.empty())
        Drive(mIrq, true, mIrqChanged);
}

void CAudioFpga::Drive(bool& ioLine, bool inHigh, const std::function<void(bool)>& inChanged)
{
    if (inHigh == ioLine)
        return;
    // The level is stored first, so a listener that reads the line back sees the new value.
    ioLine = inHigh;
    if (inChanged)
        inChanged(inHigh);
}

}  // namespace Board
}  // namespace UC
