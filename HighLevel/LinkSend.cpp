// The link sender of the shared code and the main program's one, over its I/O manager.
#include "HighLevel/LinkSend.h"

#include <atomic>

#include "LowLevel/LowLevelIOMgr.h"
#include "LowLevel/ThreadOwnership.h"

namespace UC {

namespace {

// Puts one replaceable sender between shared code and the driver links. SendOnLink and
// SendOnLinkBlocking ask GetLinkSender for the sender at each call, so a newly installed one takes
// effect with the next message. When none is installed, the sender here passes messages to the I/O
// manager, by a different route for each thread.
class MainLinkSender : public LinkSender
{
public:
    int Send(int inLink, const uint8_t* inData, int inLength, bool inFromIOThread) override
    {
        // The global is read once, so the test and the call use the same pointer.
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

    int SendBlocking(int inLink, const uint8_t* inData, int inLength) override
    {
        LowLevelIOMgr* manager = gLowLevelIOMgr;
        if (!manager)
            return -1;
        UC_ASSERT_UI_THREAD();
        return manager->UI_PostMessageToIOBlocking(inLink, 0, inData, inLength);
    }
};

MainLinkSender sMainLinkSender;
std::atomic<LinkSender*> sLinkSender{nullptr};

}  // namespace

void SetLinkSender(LinkSender* inSender)
{
    // Release pairs with the acquire in GetLinkSender: a thread that sees the new pointer also
    // sees the sender fully set up. Only the pointer is kept, so the sender must outlive its use.
    sLinkSender.store(inSender, std::memory_order_release);
}

LinkSender* GetLinkSender()
{
    LinkSender* sender = sLinkSender.load(std::memory_order_acquire);
    return sender ? sender : &sMainLinkSender;
}

int SendOnLink(int inLink, const uint8_t* inData, int inLength, bool inFromIOThread)
{
    return GetLinkSender()->Send(inLink, inData, inLength, inFromIOThread);
}

int SendOnLinkBlocking(int inLink, const uint8_t* inData, int inLength)
{
    return GetLinkSender()->SendBlocking(inLink, inData, inLength);
}

}  // namespace UC
