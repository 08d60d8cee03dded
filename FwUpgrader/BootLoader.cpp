// The boot loader thread.
#include "FwUpgrader/BootLoader.h"

#include <cstdio>

#include "FwUpgrader/FWUdtLowLevelIOMgr.h"
#include "HighLevel/CGlobalSettings.h"
#include "LowLevel/CSynthException.h"
#include "Platform/Shell.h"
#include "SharedSources/CommandCode.h"
#include "SharedSources/SysexMessage.h"

namespace UC {

namespace {

constexpr uint8_t kUsbControllerTarget = 1;
constexpr uint32_t kShortcutMessageLength = 5;

}  // namespace

// The queue is initialised here rather than in Start, so it is ready before the thread that reads
// it or the caller that writes it can touch it.
BootLoader::BootLoader(FWUdtLowLevelIOMgr* inLowLevel) : mLowLevelIOMgr(inLowLevel)
{
    mFifo.Initialize();
}

int BootLoader::Start()
{
    // The flag is set before the thread exists: the first request may be answered before Start
    // returns, and ProcessHwShortcutsState drops an answer while the flag is false.
    mActive.store(true, std::memory_order_release);
    Platform::ThreadAttributes attributes;
    attributes.name = "BootLoader";
    return mThread.Start(ThreadBody, this, attributes, "BootLoader : can't create\n");
}

int BootLoader::Join(int* outState)
{
    // The join must come before the read of mState, a plain int that the thread writes as its last
    // act. If Run never finished, the value is still the initial -1.
    mThread.Join();
    if (outState)
        *outState = mState;
    return 0;
}

void* BootLoader::ThreadBody(void* inLoader)
{
    BootLoader* loader = static_cast<BootLoader*>(inLoader);
    loader->mState = loader->Run();
    return nullptr;
}

// A request that cannot be sent (no device, no manager) is one the controller did not answer.
void BootLoader::SendRequest()
{
    SysexMessage request{};
    const uint8_t deviceId = CGlobalSettings::GetDeviceId();
    AppendShortSysex(request, CommandCode_GET_HW_SHORTCUTS_STATE, kUsbControllerTarget, deviceId);
    FWUdtLowLevelIOMgr* manager = mLowLevelIOMgr.load(std::memory_order_acquire);
    // SendData throws until InitDevices has completed. Catching that here lets Run go on to its
    // timed wait, so a failed send uses up a try like a lost answer does.
    try {
        if (manager)
            manager->SendData(kDataToUsb, request.bytes, static_cast<int>(request.Size()));
    } catch (const CSynthException& exception) {
        std::printf("BootLoader: %s\n", exception.GetMessage());
    } catch (...) {
        std::printf("BootLoader: request not sent\n");
    }
}

int BootLoader::Run()
{
    // Retry counts from 0 to 3, so up to four requests go out, each followed by a wait of 3 s:
    // without an answer the program ends after about 12 s. An answer that comes late, during the
    // wait for a later request, is accepted just the same.
    for (int retry = 0;; ++retry) {
        SendRequest();
        std::printf("Running BootLoader\n");
        FifoMessage answer{};
        if (mFifo.TimedRead(&answer, kAnswerTimeoutUs) >= 0) {
            const int state = answer.data[0];
            std::printf("Bitmask received: NO TIMEOUT\n");
            std::printf("BootLoader RCV bitmask= %d\n", state);
            return state;
        }
        if (retry == kRetries) {
            std::printf("BootLoader TIMEOUT: exit to console\n");
            Platform::ExitProgram(kTimeoutStatus);
        }
        std::printf("EZUSB HW shortcuts get retry= %d\n", retry + 1);
    }
}

int BootLoader::ProcessHwShortcutsState(const uint8_t* inPayload, int inLength)
{
    // The acquire load pairs with the release store in Start.
    if (!mActive.load(std::memory_order_acquire)) {
        std::printf("BootLoader Thread not active!!!!\n");
        return 0;
    }
    // An answer without its state byte carries nothing to decide on.
    if (!inPayload || inLength < 1)
        return 0;
    FifoMessage message{};
    message.type = kFifoShortcutState;
    message.length = kShortcutMessageLength;
    message.data[0] = inPayload[0];
    mFifo.Write(message);
    std::printf("BootLoader_FromEzusb FifoMessage sent \n");
    return 0;
}

}  // namespace UC
