// The IO cycles of the running program as the board sees them: cycle N is the Nth read of
// /proc/IODriver (the IO thread reads it once a cycle and writes its output after that read). It
// numbers the panel words by the read that brought them and tells the DSPs which cycle's write
// carries the message they take.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Board/Kernel/Kernel.h"
#include "LowLevel/UIHWParser.h"

namespace UC {
namespace Board {

class CIOCycleRecorder : public Kernel::ProcTap
{
public:
    struct PanelWord
    {
        uint32_t cycle = 0;   // the read that completed the word
        uint64_t timeNs = 0;  // virtual time of that read
        uint8_t id = 0;
        uint8_t b2 = 0;
        uint8_t b3 = 0;
    };

    void BeforeWrite(const void* inBytes, size_t inLength) override;
    void AfterWrite() override;
    void AfterRead(const void* inBytes, long inResult) override;
    // Every ioctl of /proc/IODriver: the settings and zones records it took, else its value.
    void AfterIoctl(unsigned long inRequest, unsigned long inArgument, long inResult) override;

    struct IoctlCall
    {
        uint32_t cycle = 0;
        uint64_t timeNs = 0;
        unsigned long request = 0;
        unsigned long argument = 0;
        long result = 0;
        std::vector<uint8_t> bytes;  // the record a pointer argument named, when the driver took it
    };
    std::vector<IoctlCall> IoctlCalls() const;
    // "ioctl NAME in cycle N at T ms: result R, argument V" or ": result R, bytes ...".
    static std::string FormatIoctlCall(const IoctlCall& inCall);

    // Reads of /proc/IODriver so far.
    uint32_t Cycle() const { return mCycle.load(std::memory_order_acquire); }
    // The cycle whose write is going on now on this board, 0 outside a write of /proc/IODriver.
    uint32_t WritingCycle() const { return mWritingCycle.load(std::memory_order_acquire); }

    std::vector<PanelWord> PanelWords() const;
    // "panel word a5 ID B2 B3 read in cycle N at T ms".
    static std::string FormatPanelWord(const PanelWord& inWord);

private:
    std::atomic<uint32_t> mCycle{0};
    std::atomic<uint32_t> mWritingCycle{0};
    mutable std::mutex mMutex;  // the words are taken on the IO thread, read by the runner
    std::vector<PanelWord> mPanelWords;
    std::vector<IoctlCall> mIoctlCalls;
    UIHWParser mParser;  // the program's own parser: its words are the ones recorded
};

}  // namespace Board
}  // namespace UC
