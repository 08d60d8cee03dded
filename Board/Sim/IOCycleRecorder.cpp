// The IO cycles of the running program, counted at the reads of /proc/IODriver.
#include "Board/Sim/IOCycleRecorder.h"

#include <cstdio>

#include "Drivers/IODriver/IODriverRecords.h"
#include "Platform/Host/VirtualClock.h"

namespace UC {
namespace Board {

namespace {

constexpr size_t kSizesOffset = offsetof(IODriverInputBuffer, size);
constexpr size_t kPanelDataOffset = offsetof(IODriverInputBuffer, data) + IODRIVER_UIHW_LINK * IODRIVER_AREA_SIZE;

}  // namespace

void CIOCycleRecorder::BeforeWrite(const void*, size_t)
{
    mWritingCycle.store(Cycle(), std::memory_order_release);
}

void CIOCycleRecorder::AfterWrite()
{
    mWritingCycle.store(0, std::memory_order_release);
}

void CIOCycleRecorder::AfterRead(const void* inBytes, long inResult)
{
    if (inResult < static_cast<long>(sizeof(IODriverInputBuffer)))
        return;
    const uint32_t cycle = mCycle.fetch_add(1, std::memory_order_acq_rel) + 1;
    const uint8_t* record = static_cast<const uint8_t*>(inBytes);
    const size_t sizeAt = kSizesOffset + 2 * IODRIVER_UIHW_LINK;
    const int size = static_cast<int16_t>(record[sizeAt] | record[sizeAt + 1] << 8);
    const int count = size < 0 ? 0 : (size > IODRIVER_AREA_SIZE ? IODRIVER_AREA_SIZE : size);
    const uint64_t now = Platform::Host::Now();
    std::lock_guard<std::mutex> lock(mMutex);
    for (int i = 0; i < count; ++i) {
        uint32_t word = 0;
        if (mParser.Parse(record[kPanelDataOffset + static_cast<size_t>(i)], &word) == UIHWParser::kControlWord)
            mPanelWords.push_back({cycle, now, static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 8),
                                   static_cast<uint8_t>(word)});
    }
}

std::vector<CIOCycleRecorder::PanelWord> CIOCycleRecorder::PanelWords() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPanelWords;
}

std::string CIOCycleRecorder::FormatPanelWord(const PanelWord& inWord)
{
    char text[96];
    std::snprintf(text, sizeof text, "panel word a5 %02x %02x %02x read in cycle %u at %llu.%03llu ms", inWord.id,
                  inWord.b2, inWord.b3, inWord.cycle, static_cast<unsigned long long>(inWord.timeNs / 1000000),
                  static_cast<unsigned long long>(inWord.timeNs / 1000 % 1000));
    return text;
}

}  // namespace Board
}  // namespace UC
