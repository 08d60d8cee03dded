// The progress dots of the update screen: ".", "..", "..." and blank, one step every 0.5 s, for as
// long as the program runs.
#pragma once

#include <atomic>
#include <cstdint>

#include "LowLevel/ManagerThread.h"
#include "SharedSources/CFifo.h"

namespace UC {

class KalvexFWUdtProgressBar
{
public:
    static constexpr uint32_t kStepUs = 500000;
    static constexpr int16_t kDotsY = 88;

    void SetProgressQueue(CFifo* inQueue) { mProgressQueue = inQueue; }
    int Start();
    // One step of the cycle drawn (step modulo 4), under the display lock.
    static void DrawStep(uint32_t inStep);

private:
    static void* ThreadProgessBar(void* inBar);

    ManagerThread mThread;
    std::atomic<bool> mStarted{false};
    uint32_t mWord = 0;
    // Filled by the MIDI manager; the dots do not depend on it.
    CFifo* mProgressQueue = nullptr;
};

}  // namespace UC
