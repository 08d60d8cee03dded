// The keyboard card behind the audio FPGA.
#include "Board/Peers/KeyboardCardPeer.h"

#include <algorithm>

#include "Platform/Host/VirtualClock.h"

namespace UC {
namespace Board {

namespace {

// The card's update messages and its acknowledgement.
constexpr uint8_t kUpdateType = 2;
// The acknowledgement body is the update type and this code, two bytes, which makes its header
// 0x12.
constexpr uint8_t kUpdateAck = 4;
// A processor message: 'Z', type, length, subtype, payload.
constexpr size_t kHeaderSize = 4;
// A card message that is not MIDI: 0x10 | the count of the bytes after it.
constexpr uint8_t kCardMessageHeader = 0x10;

// Low byte first: 0x1234 is appended as 34 12.
void PutLE16(std::vector<uint8_t>& ioBytes, uint16_t inValue)
{
    ioBytes.push_back(static_cast<uint8_t>(inValue & 0xFF));
    ioBytes.push_back(static_cast<uint8_t>(inValue >> 8));
}

}  // namespace

// Each side keeps hold of the other, the sender by reference, so both must live as long as
// messages can pass.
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

// The shift is stored with an offset of 8: a note-on gets 0x98 for octave 0, 0x97 for -1 and 0x9F
// for +7. The mask wraps +8 round to 0, the code for -8.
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
    // The length goes into the header's low bits, so a three-byte message starts with 0x23. Other
    // sizes are dropped silently.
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
        // The sender is copied under the lock but called after its release, because a call that
        // led back into this object would block on the same mutex.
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

void CKeyboardCardPeer::SetConfigHandler(ConfigHandler inHandler)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mConfigHandler = std::move(inHandler);
}

void CKeyboardCardPeer::QueueRawValues(const RawValues& inValues)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRawValues.push_back(inValues);
}

int CKeyboardCardPeer::RawRequestCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mRawRequests;
}

// Relies on the caller holding mMutex, since it changes the request count and the queue.
bool CKeyboardCardPeer::TakeConfigMessage(const uint8_t* inBytes, size_t inLength, std::vector<uint8_t>* outAnswer)
{
    if (inLength < kHeaderSize || inBytes[1] != kConfigType)
        return false;
    const uint8_t subtype = inBytes[3];
    if (subtype != kRawRequestSubtype)
        return false;
    // Counted before the queue is checked, so requests that get no answer count too.
    ++mRawRequests;
    if (mRawValues.empty())
        return false;
    const RawValues values = mRawValues.front();
    mRawValues.pop_front();
    *outAnswer = {static_cast<uint8_t>(kCardMessageHeader | 8), kConfigType, kRawRequestSubtype};
    // Three 16-bit values after type and subtype make the eight bytes announced in the header.
    PutLE16(*outAnswer, values.pitch);
    PutLE16(*outAnswer, values.modulation);
    PutLE16(*outAnswer, values.ribbon);
    return true;
}

void CKeyboardCardPeer::OnFpgaMessage(const uint8_t* inBytes, size_t inLength)
{
    ConfigHandler handler;
    std::vector<uint8_t> payload;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mReceived.emplace_back(inBytes, inBytes + inLength);
        // The answer leaves later, from the clock's thread: the FPGA is busy with this message now.
        if (mAnswersUpdates && inLength >= 2 && inBytes[1] == kUpdateType)
            Platform::Host::ScheduleEvent(Platform::Host::Now() + kAnswerDelayNs,
                                          [this] { SendStream({0x12, kUpdateType, kUpdateAck}); });
        // The scheduled event captures its own copy, as this local ends with the block.
        std::vector<uint8_t> answer;
        if (TakeConfigMessage(inBytes, inLength, &answer))
            Platform::Host::ScheduleEvent(Platform::Host::Now() + kAnswerDelayNs,
                                          [this, answer] { SendStream(answer); });
        // The length test comes first so that the subtype at index 3 is read only when present.
        // Raw requests pass as well, answered or not.
        const bool logged = inLength >= kHeaderSize && inBytes[1] == kConfigType && inBytes[3] >= kVelocitySubtype &&
                            inBytes[3] <= kRawRequestSubtype;
        if (logged && mConfigHandler) {
            handler = mConfigHandler;
            payload.assign(inBytes + kHeaderSize, inBytes + inLength);
        }
    }
    // Called outside the lock, so the handler may use this object's locking methods. Values it
    // queues serve later requests, as the answer to this one is already settled. A handler is set
    // only for messages of four bytes or more, which makes index 3 valid here.
    if (handler)
        handler(inBytes[3], payload);
}

std::vector<std::vector<uint8_t>> CKeyboardCardPeer::Received() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mReceived;
}

}  // namespace Board
}  // namespace UC
