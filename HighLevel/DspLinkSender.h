// Where the DSP parameter and native-chunk senders hand their messages: the DSP link of the I/O manager.
#pragma once

#include <cstdint>

namespace UC {

// The two ways onto the DSP link: appended to this IO cycle's output, or posted from the UI thread.
class DspLinkSender
{
public:
    virtual void IO_PrepareMessage(const uint8_t* inMessage, int32_t inLength) = 0;
    // Answers the post's result: -1 when the ring is full.
    virtual int32_t UI_PostMessageToIO(const uint8_t* inMessage, int32_t inLength, bool inScheduled) = 0;

protected:
    ~DspLinkSender() = default;
};

// The sender in use; none until the I/O manager installs itself, and then messages are dropped (-1).
void SetDspLinkSender(DspLinkSender* inSender);
DspLinkSender* GetDspLinkSender();

}  // namespace UC
