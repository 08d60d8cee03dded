// The DSP firmware update over any conversation and any segment file: the input's first two bytes
// give the size of the segment file that follows them, then come steps of one source byte (bit 0:
// from the DSPs, else from the host; 0xFF: a time-out) and an 84-byte record. After every step the
// updater waits in one of its waiting states, and a step that ends the update leaves it idle.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/DspChunk.h"
#include "HighLevel/DspUpdater.h"
#include "Platform/Host/VirtualClock.h"
#include "Platform/Thread.h"
#include "tests/Fuzz/FuzzCheck.h"
#include "tests/Fuzz/FuzzRoot.h"

using namespace UC;

namespace {

constexpr int32_t kWaitingStates[] = {kDspUpdaterIdle,        kDspUpdaterStarted,       kDspUpdaterWaitSegment,
                                      kDspUpdaterSegmentSent, kDspUpdaterChunkSent,     kDspUpdaterWaitSegmentEnd,
                                      kDspUpdaterWaitFinal};

struct Conversation
{
    const uint8_t* steps;
    size_t size;
    std::atomic<bool> done{false};
};

void Talk(Conversation& ioTalk)
{
    DspUpdater updater;
    for (size_t at = 0; at < ioTalk.size; at += 1 + kDspUpdateRecordBytes) {
        const uint8_t source = ioTalk.steps[at];
        uint8_t record[kDspUpdateRecordBytes] = {};
        const size_t available = std::min<size_t>(kDspUpdateRecordBytes, ioTalk.size - at - 1);
        std::memcpy(record, ioTalk.steps + at + 1, available);
        const int type = source == 0xFF ? -1 : static_cast<int>((source & 1) ? DspUpdater::kFromDsp : DspUpdater::kFromHost);
        const int result = updater.ProcessMessage(type, record, kDspUpdateRecordBytes);
        const int32_t state = updater.GetState();
        FUZZ_CHECK(std::find(std::begin(kWaitingStates), std::end(kWaitingStates), state) != std::end(kWaitingStates));
        if (result != 0)
            FUZZ_CHECK(state == kDspUpdaterIdle);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* inData, size_t inSize)
{
    if (inSize < 2)
        return 0;
    const size_t fileSize = std::min<size_t>(inSize - 2, static_cast<size_t>(inData[0] | inData[1] << 8));
    const std::string path = std::string(kDspUpdateSegFileDir) + kDspUpdateSegFileName;
    Fuzz::WriteRootFile(path.c_str(), inData + 2, fileSize);
    // The replies to the host carry the device id of the loaded settings.
    CGlobalSettings::mLoadDone = 1;
    Conversation talk;
    talk.steps = inData + 2 + fileSize;
    talk.size = inSize - 2 - fileSize;
    // The start waits on the clock, so the conversation runs on a program thread while time moves.
    pthread_t thread;
    const int started = Platform::StartThread(&thread, [](void* inTalk) -> void* {
        Conversation& conversation = *static_cast<Conversation*>(inTalk);
        Talk(conversation);
        conversation.done.store(true);
        return nullptr;
    }, &talk, Platform::ThreadAttributes());
    FUZZ_CHECK(started == 0);
    while (!talk.done.load())
        Platform::Host::AdvanceBy(100 * Platform::kNsPerMs);
    Platform::JoinThread(thread, nullptr);
    return 0;
}
