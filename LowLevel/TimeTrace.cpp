// The time-trace ring.
#include "LowLevel/TimeTrace.h"

#include "HighLevel/CDebug2Dialog.h"

namespace UC {

namespace {

struct TimeTraceBlock
{
    std::atomic<uint32_t> lastStamp{0};
    std::atomic<uint32_t> count{0};
    std::atomic<uint32_t> words[TimeTrace::kRingWords];
    std::atomic<uint32_t> elapsedTotal{0};

    TimeTraceBlock() { Clear(); }

    void Clear()
    {
        for (auto& word : words)
            word.store(0xAAAAAAAA, std::memory_order_relaxed);
        count.store(0, std::memory_order_relaxed);
    }
};

TimeTraceBlock& Block()
{
    static TimeTraceBlock sBlock;
    return sBlock;
}

}  // namespace

void TimeTrace::Clear()
{
    Block().Clear();
}

uint16_t TimeTrace::GetTimeStamp()
{
    return 0;
}

void TimeTrace::AddElapsed()
{
    TimeTraceBlock& block = Block();
    const uint16_t stamp = GetTimeStamp();
    const uint16_t last = static_cast<uint16_t>(block.lastStamp.load(std::memory_order_relaxed));
    block.elapsedTotal.fetch_add(static_cast<uint32_t>(static_cast<int16_t>(last - stamp)), std::memory_order_relaxed);
    block.lastStamp.store(stamp, std::memory_order_relaxed);
}

void TimeTrace::AddRecord(uint8_t inCode, uint8_t inSubCode, uint32_t inData)
{
    TimeTraceBlock& block = Block();
    // Record n lands at word 2n of the ring: the first at word 0.
    const uint32_t index = (block.count.fetch_add(1, std::memory_order_relaxed) * 2) & (kRingWords - 1);
    block.words[index].store(static_cast<uint32_t>(GetTimeStamp()) << 16 | static_cast<uint32_t>(inSubCode) << 8 | inCode,
                             std::memory_order_relaxed);
    block.words[index + 1].store(inData, std::memory_order_relaxed);
}

void TimeTrace::AddRecordIfEnabled(uint8_t inCode, uint8_t inSubCode, uint32_t inData)
{
    if (gTimeTraceEnabled.load(std::memory_order_relaxed))
        AddRecord(inCode, inSubCode, inData);
}

uint32_t TimeTrace::GetRecordCount()
{
    return Block().count.load(std::memory_order_relaxed);
}

uint32_t TimeTrace::GetElapsedTotal()
{
    return Block().elapsedTotal.load(std::memory_order_relaxed);
}

uint32_t TimeTrace::GetWord(uint32_t inIndex)
{
    return Block().words[inIndex & (kRingWords - 1)].load(std::memory_order_relaxed);
}

}  // namespace UC
