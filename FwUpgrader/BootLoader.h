// The boot loader thread: asks the USB controller which shortcut keys are held at power-up, with
// three retries 3 s apart, and hands the answer to the main thread as its result. Without any
// answer it ends the program with status 255, the console's fallback.
#pragma once

#include <atomic>
#include <cstdint>

#include "LowLevel/ManagerThread.h"
#include "SharedSources/CFifo.h"

namespace UC {

class FWUdtLowLevelIOMgr;

constexpr uint32_t kFifoShortcutState = 27;

class BootLoader
{
public:
    static constexpr uint32_t kAnswerTimeoutUs = 3000000;
    static constexpr int kRetries = 3;
    static constexpr int kTimeoutStatus = 255;

    // inLowLevel may be given at once: a request that cannot be sent is one left unanswered.
    explicit BootLoader(FWUdtLowLevelIOMgr* inLowLevel = nullptr);

    void SetLowLevelIOMgr(FWUdtLowLevelIOMgr* inLowLevel) { mLowLevelIOMgr.store(inLowLevel, std::memory_order_release); }
    int Start();
    // UI thread: the USB controller's answer (payload byte 0 the shortcut state).
    int ProcessHwShortcutsState(const uint8_t* inPayload, int inLength);
    // The shortcut state in *outState; the join's result code.
    int Join(int* outState);

private:
    static void* ThreadBody(void* inLoader);
    int Run();
    void SendRequest();

    std::atomic<FWUdtLowLevelIOMgr*> mLowLevelIOMgr;
    ManagerThread mThread;
    std::atomic<bool> mActive{false};
    CFifo mFifo;
    int mState = -1;
};

}  // namespace UC
