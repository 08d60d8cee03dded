// The USB controller on the instrument's first serial line, with the host computer behind it:
// carries MIDI and host system-exclusive messages between the line and a script (or a test),
// records every whole message the instrument sends, with the times of its first and last bytes,
// and keeps the data of the file the instrument sends back in chunks.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "Board/Peers/SerialLinePeer.h"
#include "Platform/Clock.h"

namespace UC {
namespace Board {

class CUsbControllerPeer : public CSerialLinePeer
{
public:
    struct Message
    {
        Platform::Nanoseconds firstAt = 0;
        Platform::Nanoseconds lastAt = 0;
        std::vector<uint8_t> bytes;
    };
    using MessageHandler = std::function<void(const Message& inMessage)>;

    void OnByteFromInstrument(uint8_t inByte) override;

    // From the host: MIDI or system-exclusive bytes, sent on the line as they are.
    void Send(const std::vector<uint8_t>& inBytes);
    // From the host: one command with its raw payload, packed into a system-exclusive message.
    void SendCommand(uint8_t inCommand, const std::vector<uint8_t>& inPayload);
    // The instrument's DeviceId, which the host's messages carry as their sub-address.
    void SetDeviceId(uint8_t inDeviceId);
    // The data of the BINARY_CHUNK messages since the last FILE_TRANSFERT SendStart, in arrival order.
    std::vector<uint8_t> FetchedFile() const;
    // The answer to GET_HW_SHORTCUTS_STATE (command 55): the payload sent back (by default one byte
    // 0, no key held; an empty payload is sent as it is), or none at all with SetShortcutsSilent.
    void SetShortcutsAnswer(const std::vector<uint8_t>& inPayload);
    void SetShortcutsSilent();
    // Called for each whole message from the instrument (a script's answers), outside the lock.
    void SetMessageHandler(MessageHandler inHandler);

    std::vector<Message> Received() const;
    std::vector<Message> TakeReceived();

private:
    static unsigned DataBytesOf(uint8_t inStatus);
    void CompleteLocked(std::vector<Message>& outDone);
    void KeepFileData(const std::vector<uint8_t>& inMessage);
    void AnswerShortcutsLocked(const std::vector<uint8_t>& inMessage);

    mutable std::mutex mMutex;
    MessageHandler mHandler;
    std::vector<Message> mReceived;
    Message mCurrent;
    bool mInSysex = false;
    unsigned mDataExpected = 0;
    std::vector<uint8_t> mFetched;
    uint8_t mDeviceId = 1;
    bool mAnswersShortcuts = true;
    std::vector<uint8_t> mShortcutsAnswer{0};
};

}  // namespace Board
}  // namespace UC
