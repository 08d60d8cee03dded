// Sending on a link from the IO or the UI thread.
#include "HighLevel/LinkSend.h"

#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/ThreadOwnership.h"

namespace UC {

int SendOnLink(int inLink, const uint8_t* inData, int inLength, bool inFromIOThread)
{
    LowLevelIOMgr* manager = gLowLevelIOMgr;
    if (!manager)
        return -1;
    if (inFromIOThread) {
        UC_ASSERT_IO_THREAD();
        return manager->IO_PrepareMessage(inLink, inData, inLength);
    }
    UC_ASSERT_UI_THREAD();
    return manager->UI_PostMessageToIO(inLink, 0, inData, inLength);
}

}  // namespace UC
