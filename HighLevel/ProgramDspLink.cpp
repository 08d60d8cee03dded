// The program's messages onto the DSP link.
#include "HighLevel/ProgramDspLink.h"

#include "HighLevel/DspLinkSender.h"
#include "LowLevel/ThreadOwnership.h"

namespace UC {

// Hands program messages to the shared link sender, with one entry point for each thread; the
// sender is fetched anew on each call, so a missing link costs only that message.
int32_t UI_PostProgramMessage(const uint8_t* inMessage, int32_t inLength, bool inScheduled)
{
    UC_ASSERT_UI_THREAD();
    DspLinkSender* sender = GetDspLinkSender();
    return sender != nullptr ? sender->UI_PostMessageToIO(inMessage, inLength, inScheduled) : -1;
}

int32_t IO_PrepareProgramMessage(const uint8_t* inMessage, int32_t inLength)
{
    UC_ASSERT_IO_THREAD();
    DspLinkSender* sender = GetDspLinkSender();
    if (sender == nullptr)
        return -1;
    // The sender's outcome is not reported: 0 means only that a link existed.
    sender->IO_PrepareMessage(inMessage, inLength);
    return 0;
}

}  // namespace UC
