// A peer on one of the instrument's serial lines.
#include "Board/Peers/SerialLinePeer.h"

#include "Board/Soc/Uart.h"

namespace UC {
namespace Board {

void CSerialLinePeer::Attach(CUart& ioUart)
{
    SetSender([&ioUart](const uint8_t* inBytes, size_t inCount) { ioUart.SendFromPeer(inBytes, inCount); });
    ioUart.SetTransmitSink([this](uint8_t inByte) { OnByteFromInstrument(inByte); });
}

void CSerialLinePeer::SetSender(Sender inSender)
{
    std::lock_guard<std::mutex> lock(mSenderMutex);
    mSender = std::move(inSender);
}

// The sender runs without the lock: it may take the bus.
void CSerialLinePeer::SendToInstrument(const uint8_t* inBytes, size_t inCount)
{
    Sender sender;
    {
        std::lock_guard<std::mutex> lock(mSenderMutex);
        sender = mSender;
    }
    if (sender && inCount != 0)
        sender(inBytes, inCount);
}

}  // namespace Board
}  // namespace UC
