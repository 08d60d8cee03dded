// The DSP link the senders use.
#include "HighLevel/DspLinkSender.h"

#include <atomic>

namespace UC {
namespace {

std::atomic<DspLinkSender*> sDspLinkSender{nullptr};

}  // namespace

void SetDspLinkSender(DspLinkSender* inSender)
{
    sDspLinkSender.store(inSender, std::memory_order_release);
}

DspLinkSender* GetDspLinkSender()
{
    return sDspLinkSender.load(std::memory_order_acquire);
}

}  // namespace UC
