// The keyboard card behind the audio FPGA.
#include "Board/Peers/KeyboardCardPeer.h"

#include <algorithm>

#include "Platform/Host/VirtualClock.h"

namespace UC {
namespace Board {

namespace {

// The card's update messages and its acknowledgement.
constexpr uint8_t kUpdateType = 2;
constexpr uint8_t kUpdateAck = 4;

}  // namespace

void CKeyboardCardPeer::Attach(CAudioFpga& ioFpga)
{
    ioFpga.AttachKeyboardCard(this);
    SetSender([&ioFpga](const uint8_t* inBytes, size_t inLength) { ioFpga.SendFromKeyboardCard(inBytes, inLength); });
}

void CKeyboardCardPeer::SetSender(Sender inSender)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSender = std::move(inSender);
}

uint8_t CKeyboardCardPeer::Status(uint8_t inCommand, int inOctave)
{
    return static_cast<uint8_t>(inCommand | ((kNoShift + inOctave) & 0x0F));
}

void CKeyboardCardPeer::NoteOn(uint8_t inKey, uint8_t inVelocity, int inOctave)
{
    SendMidi({Status(0x90, inOctave), inKey, inVelocity});
}

void CKeyboardCardPeer::NoteOff(uint8_t inKey, uint8_t inVelocity, int inOctave)
{
    SendMidi({Status(0x80, inOctave), inKey, inVelocity});
}

void CKeyboardCardPeer::ChannelAftertouch(uint8_t inPressure, int inOctave)
{
    SendMidi({Status(0xD0, inOctave), inPressure});
}

void CKeyboardCardPeer::PolyAftertouch(uint8_t inKey, uint8_t inPressure, int inOctave)
{
    SendMidi({Status(0xA0, inOctave), inKey, inPressure});
}

void CKeyboardCardPeer::SendMidi(const std::vector<uint8_t>& inMidi)
{
    if (inMidi.empty() || inMidi.size() > 3)
        return;
    std::vector<uint8_t> message(inMidi.size() + 1);
    message[0] = static_cast<uint8_t>(kMidiType | inMidi.size());
    std::copy(inMidi.begin(), inMidi.end(), message.begin() + 1);
    SendStream(message);
}

void CKeyboardCardPeer::SendStream(const std::vector<uint8_t>& inBytes)
{
    Sender sender;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        sender = mSender;
    }
    if (sender && !inBytes.empty())
        sender(inBytes.data(), inBytes.size());
}

void CKeyboardCardPeer::SetAnswersUpdates(bool inOn)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mAnswersUpdates = inOn;
}

void CKeyboardCardPeer::OnFpgaMessage(const uint8_t* inBytes, size_t inLength)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mReceived.emplace_back(inBytes, inBytes + inLength);
    // The answer leaves later, from the clock's thread: the FPGA is busy with this message now.
    if (mAnswersUpdates && inLength >= 2 && inBytes[1] == kUpdateType)
        Platform::Host::ScheduleEvent(Platform::Host::Now() + kAnswerDelayNs,
                                      [this] { SendStream({0x12, kUpdateType, kUpdateAck}); });
}

std::vector<std::vector<uint8_t>> CKeyboardCardPeer::Received() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mReceived;
}

}  // namespace Board
}  // namespace UC
