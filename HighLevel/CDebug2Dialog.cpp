// The debug page's trace switches and USB output log.
#include "HighLevel/CDebug2Dialog.h"

namespace UC {

std::atomic<uint8_t> gTraceIO{0};
std::atomic<uint8_t> gTracePresetLoad{0};
std::atomic<uint8_t> gTraceDspStatus{0};
std::atomic<uint8_t> gTraceModuleFeedback{0};
std::atomic<uint8_t> gTimeTraceEnabled{0};
std::atomic<uint8_t> gDspInfoDumpEnabled{0};
std::atomic<uint8_t> gKeyTimingStatsEnabled{0};

UsbOutLog CDebug2Dialog::sUsbOutLog;
std::atomic<uint8_t> CDebug2Dialog::sMidiManagerTrace{0};
std::atomic<uint32_t> CDebug2Dialog::sMidiManagerTraceMask{0};

namespace {

std::atomic<IOManager*> sIOManager{nullptr};

}  // namespace

void CDebug2Dialog::SetIOManager(IOManager* inIOManager)
{
    sIOManager.store(inIOManager, std::memory_order_release);
}

IOManager* CDebug2Dialog::GetIOManager()
{
    return sIOManager.load(std::memory_order_acquire);
}

}  // namespace UC
