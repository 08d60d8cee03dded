// A peer on one of the instrument's serial lines: what it sends goes onto the line, and each
// byte the instrument sends comes to OnByteFromInstrument (under the bus lock when on a UART).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>

namespace UC {
namespace Board {

class CUart;

class CSerialLinePeer
{
public:
    using Sender = std::function<void(const uint8_t* inBytes, size_t inCount)>;

    virtual ~CSerialLinePeer() = default;
    // The line is the UART: its transmit side feeds this peer, and what it sends arrives there.
    void Attach(CUart& ioUart);
    // Any other line: what the peer sends goes to inSender.
    void SetSender(Sender inSender);
    virtual void OnByteFromInstrument(uint8_t inByte) = 0;

protected:
    void SendToInstrument(const uint8_t* inBytes, size_t inCount);

private:
    std::mutex mSenderMutex;
    Sender mSender;
};

}  // namespace Board
}  // namespace UC
