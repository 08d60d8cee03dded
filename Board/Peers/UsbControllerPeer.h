// The USB controller on the instrument's first serial line: carries MIDI and host
// system-exclusive messages between the line and a script (or a test), and records every whole
// message the instrument sends, with the times of its first and last bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "Platform/Clock.h"

namespace UC {
namespace Board {

class CUart;

class CUsbControllerPeer
{
public:
    struct Message
    {
        Platform::Nanoseconds firstAt = 0;
        Platform::Nanoseconds lastAt = 0;
        std::vector<uint8_t> bytes;
    };
    using Sender = std::function<void(const uint8_t* inBytes, size_t inCount)>;
    using MessageHandler = std::function<void(const Message& inMessage)>;

    // The line: the UART's transmit side feeds this peer, and what it sends arrives at the UART.
    void Attach(CUart& ioUart);
    // Any other line: what the peer sends goes to inSender; bytes from the instrument come in
    // through OnByteFromInstrument.
    void SetSender(Sender inSender);
    void OnByteFromInstrument(uint8_t inByte);

    // From the host: MIDI or system-exclusive bytes, sent on the line as they are.
    void Send(const std::vector<uint8_t>& inBytes);
    // Called for each whole message from the instrument (a script's answers), outside the lock.
    void SetMessageHandler(MessageHandler inHandler);

    std::vector<Message> Received() const;
    std::vector<Message> TakeReceived();

private:
    static unsigned DataBytesOf(uint8_t inStatus);
    void CompleteLocked(std::vector<Message>& outDone);

    mutable std::mutex mMutex;
    Sender mSender;
    MessageHandler mHandler;
    std::vector<Message> mReceived;
    Message mCurrent;
    bool mInSysex = false;
    unsigned mDataExpected = 0;
};

}  // namespace Board
}  // namespace UC
