// The USB controller on the instrument's first serial line.
#include "Board/Peers/UsbControllerPeer.h"

#include "Board/Peers/HostProtocol.h"
#include "Platform/Host/VirtualClock.h"

namespace UC {
namespace Board {

namespace {

// Splits the instrument's byte stream into MIDI and system-exclusive messages, and sends the
// host's messages the other way. A message grows in mCurrent until its length or its end byte
// completes it; it is then recorded, searched for file data and checked for a shortcut request,
// all under the mutex. The handler gets finished messages only after the mutex is released.
// Answers to shortcut requests go out later, through a scheduled event.
constexpr Platform::Nanoseconds kShortcutsAnswerDelay = 5 * Platform::kNsPerMs;

}  // namespace

void CUsbControllerPeer::SetMessageHandler(MessageHandler inHandler)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mHandler = std::move(inHandler);
}

void CUsbControllerPeer::Send(const std::vector<uint8_t>& inBytes)
{
    SendToInstrument(inBytes.data(), inBytes.size());
}

void CUsbControllerPeer::SendCommand(uint8_t inCommand, const std::vector<uint8_t>& inPayload)
{
    // The ID is copied so that the mutex is free during Send. The sender may take the bus, and
    // received bytes may arrive with the bus already held and then take this mutex; holding it
    // here could deadlock the two.
    uint8_t deviceId;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        deviceId = mDeviceId;
    }
    Send(HostProtocol::BuildMessage(inCommand, inPayload, deviceId));
}

void CUsbControllerPeer::SetDeviceId(uint8_t inDeviceId)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Data bytes inside a system-exclusive message have bit 7 clear, so the ID is cut to seven
    // bits.
    mDeviceId = static_cast<uint8_t>(inDeviceId & 0x7F);
}

std::vector<uint8_t> CUsbControllerPeer::FetchedFile() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFetched;
}

void CUsbControllerPeer::KeepFileData(const std::vector<uint8_t>& inMessage)
{
    const HostProtocol::Decoded decoded = HostProtocol::Decode(inMessage);
    constexpr uint8_t kFileTransfer = 30;
    constexpr uint8_t kBinaryChunk = 31;
    constexpr uint8_t kSendStart = 6;
    if (!decoded.valid)
        return;
    if (decoded.command == kFileTransfer && !decoded.payload.empty() && decoded.payload[0] == kSendStart)
        mFetched.clear();
    else if (decoded.command == kBinaryChunk && decoded.payload.size() >= 5)
        mFetched.insert(mFetched.end(), decoded.payload.begin() + 5, decoded.payload.end());
}

void CUsbControllerPeer::SetShortcutsAnswer(const std::vector<uint8_t>& inPayload)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mAnswersShortcuts = true;
    mShortcutsAnswer = inPayload;
}

void CUsbControllerPeer::SetShortcutsSilent()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mAnswersShortcuts = false;
}

// The controller answers the shortcut request a little later, as its own micro-controller would.
void CUsbControllerPeer::AnswerShortcutsLocked(const std::vector<uint8_t>& inMessage)
{
    constexpr uint8_t kShortcutsState = 55;
    const HostProtocol::Decoded decoded = HostProtocol::Decode(inMessage);
    if (!mAnswersShortcuts || !decoded.valid || decoded.command != kShortcutsState)
        return;
    // The answer is built now, so a payload or device ID set during the delay does not alter it.
    // The event calls back into this object, which must still exist then.
    const std::vector<uint8_t> answer = HostProtocol::BuildMessage(kShortcutsState, mShortcutsAnswer, mDeviceId);
    Platform::Host::ScheduleEvent(Platform::Host::Now() + kShortcutsAnswerDelay, [this, answer] { Send(answer); });
}

// Data bytes that follow a status byte outside system exclusive.
unsigned CUsbControllerPeer::DataBytesOf(uint8_t inStatus)
{
    // The mask joins 0xC0 to 0xDF, which take one data byte; 0x90 gives 0x80 and takes two.
    if (inStatus < 0xF0)
        return (inStatus & 0xE0) == 0xC0 ? 1 : 2;
    if (inStatus == 0xF1 || inStatus == 0xF3)
        return 1;
    return inStatus == 0xF2 ? 2 : 0;
}

void CUsbControllerPeer::CompleteLocked(std::vector<Message>& outDone)
{
    mReceived.push_back(mCurrent);
    outDone.push_back(mCurrent);
    KeepFileData(mCurrent.bytes);
    AnswerShortcutsLocked(mCurrent.bytes);
    // An empty mCurrent means no message is open, so data bytes that follow without a new status
    // byte are recorded one by one.
    mCurrent = Message();
    mInSysex = false;
    mDataExpected = 0;
}

void CUsbControllerPeer::OnByteFromInstrument(uint8_t inByte)
{
    const Platform::Nanoseconds now = Platform::Host::Now();
    std::vector<Message> done;
    MessageHandler handler;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        handler = mHandler;
        if (inByte >= 0xF8) {
            // Real-time bytes stand alone, even inside another message.
            mReceived.push_back(Message{now, now, {inByte}});
            done.push_back(mReceived.back());
        } else {
            const bool status = inByte >= 0x80;
            // Inside system exclusive, 0xF7 closes the message. Any other status byte below 0xF8
            // starts a new one, and an unfinished message is dropped unrecorded.
            const bool startsMessage = status && !(mInSysex && inByte == 0xF7);
            if (startsMessage) {
                mCurrent = Message{now, now, {}};
                mInSysex = inByte == 0xF0;
                mDataExpected = DataBytesOf(inByte);
            }
            if (mCurrent.bytes.empty() && !startsMessage) {
                // A stray data byte outside a message: kept alone so nothing goes unseen.
                mReceived.push_back(Message{now, now, {inByte}});
                done.push_back(mReceived.back());
            } else {
                mCurrent.bytes.push_back(inByte);
                mCurrent.lastAt = now;
                // The status byte itself is not counted down: for 90 3C 40 the count is 2 after
                // 90, 1 after 3C and 0 after 40, which completes the message.
                if (mInSysex ? inByte == 0xF7 : (startsMessage ? mDataExpected == 0 : --mDataExpected == 0))
                    CompleteLocked(done);
            }
        }
    }
    // The handler is a copy and runs without the mutex, so it may call this object's methods,
    // which lock the mutex themselves.
    if (handler)
        for (const Message& message : done)
            handler(message);
}

std::vector<CUsbControllerPeer::Message> CUsbControllerPeer::Received() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mReceived;
}

std::vector<CUsbControllerPeer::Message> CUsbControllerPeer::TakeReceived()
{
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<Message> taken;
    taken.swap(mReceived);
    return taken;
}

}  // namespace Board
}  // namespace UC
