// The IO cycles of the running program, counted at the reads of /proc/IODriver.
#include "Board/Sim/IOCycleRecorder.h"

#include <cstdio>

#include "Drivers/IODriver/IODriverIoctl.h"
#include "Drivers/IODriver/IODriverRecords.h"
#include "Platform/Host/VirtualClock.h"

namespace UC {
namespace Board {

namespace {

// Watches the traffic on /proc/IODriver and numbers it by IO cycle. AfterRead counts each full
// record and takes the panel words out of it, BeforeWrite and AfterWrite mark which cycle's write
// is under way, and AfterIoctl logs the requests with that same count. The cycle numbers are
// atomics that can be read without the lock; the two lists and the parser are used under the
// mutex. The getters return copies, which the Format functions turn into text.
constexpr size_t kSizesOffset = offsetof(IODriverInputBuffer, size);
// The data part holds one area of IODRIVER_AREA_SIZE bytes per link, so the panel's area starts
// after those of the links numbered below it.
constexpr size_t kPanelDataOffset = offsetof(IODriverInputBuffer, data) + IODRIVER_UIHW_LINK * IODRIVER_AREA_SIZE;

// The requests of /proc/IODriver by name, with the size of the record a pointer argument names.
struct IoctlRequest
{
    unsigned long request;
    const char* name;
    // 0 marks a request whose argument is a plain value; such an argument is printed, not read as
    // an address.
    size_t recordSize;
};
constexpr IoctlRequest kRequests[] = {
    {IODRIVER_IOCTL_TIMER_PERIOD, "IODRIVER_IOCTL_TIMER_PERIOD", 0},
    {IODRIVER_IOCTL_TRACE_FLAGS, "IODRIVER_IOCTL_TRACE_FLAGS", 0},
    {IODRIVER_IOCTL_MIDI_CHANNELS, "IODRIVER_IOCTL_MIDI_CHANNELS", 2 * IODRIVER_MIDI_SETTINGS_WORDS},
    {IODRIVER_IOCTL_ZONES_CONFIG, "IODRIVER_IOCTL_ZONES_CONFIG", IODRIVER_ZONES_RECORD_SIZE},
    {IODRIVER_IOCTL_DEBUG_FLAGS, "IODRIVER_IOCTL_DEBUG_FLAGS", 0},
};

const IoctlRequest* FindRequest(unsigned long inRequest)
{
    for (const IoctlRequest& request : kRequests) {
        if (request.request == inRequest)
            return &request;
    }
    return nullptr;
}

// Cuts off below a microsecond without rounding: 1234567 ns gives "1.234 ms".
std::string Milliseconds(uint64_t inNs)
{
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%03llu ms", static_cast<unsigned long long>(inNs / 1000000),
                  static_cast<unsigned long long>(inNs / 1000 % 1000));
    return text;
}

}  // namespace

void CIOCycleRecorder::BeforeWrite(const void*, size_t)
{
    // A write belongs to the read before it, so it takes the count of reads finished so far.
    mWritingCycle.store(Cycle(), std::memory_order_release);
}

void CIOCycleRecorder::AfterWrite()
{
    mWritingCycle.store(0, std::memory_order_release);
}

void CIOCycleRecorder::AfterRead(const void* inBytes, long inResult)
{
    // A failed or short read brings no complete record, so it neither counts as a cycle nor
    // reaches the parser.
    if (inResult < static_cast<long>(sizeof(IODriverInputBuffer)))
        return;
    // fetch_add returns the old count; the added 1 makes the first read cycle 1.
    const uint32_t cycle = mCycle.fetch_add(1, std::memory_order_acq_rel) + 1;
    const uint8_t* record = static_cast<const uint8_t*>(inBytes);
    const size_t sizeAt = kSizesOffset + 2 * IODRIVER_UIHW_LINK;
    // The size is a signed 16-bit value, low byte first: 05 00 is 5, FF FF is -1. The next line
    // brings it into 0 to IODRIVER_AREA_SIZE, so the loop stays within the panel's area.
    const int size = static_cast<int16_t>(record[sizeAt] | record[sizeAt + 1] << 8);
    const int count = size < 0 ? 0 : (size > IODRIVER_AREA_SIZE ? IODRIVER_AREA_SIZE : size);
    const uint64_t now = Platform::Host::Now();
    std::lock_guard<std::mutex> lock(mMutex);
    for (int i = 0; i < count; ++i) {
        uint32_t word = 0;
        // The parser is a member and lives on between reads, so a word split over two reads is
        // recorded with the cycle of the second. Its bytes come out from the top: 0x123456 gives
        // id 12, b2 34 and b3 56.
        if (mParser.Parse(record[kPanelDataOffset + static_cast<size_t>(i)], &word) == UIHWParser::kControlWord)
            mPanelWords.push_back({cycle, now, static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 8),
                                   static_cast<uint8_t>(word)});
    }
}

void CIOCycleRecorder::AfterIoctl(unsigned long inRequest, unsigned long inArgument, long inResult)
{
    IoctlCall call;
    call.cycle = Cycle();
    call.timeNs = Platform::Host::Now();
    call.request = inRequest;
    call.argument = inArgument;
    call.result = inResult;
    const IoctlRequest* request = FindRequest(inRequest);
    // Only a record the driver has copied is read again: the argument then names readable bytes.
    if (request != nullptr && request->recordSize != 0 && inResult == 0 && inArgument != 0) {
        const uint8_t* record = reinterpret_cast<const uint8_t*>(inArgument);
        call.bytes.assign(record, record + request->recordSize);
    }
    // The entry is complete before the lock is taken, so the lock covers just the append.
    std::lock_guard<std::mutex> lock(mMutex);
    mIoctlCalls.push_back(std::move(call));
}

std::vector<CIOCycleRecorder::IoctlCall> CIOCycleRecorder::IoctlCalls() const
{
    // The copy is made under the lock, so the caller can walk through it while the IO thread goes
    // on adding calls.
    std::lock_guard<std::mutex> lock(mMutex);
    return mIoctlCalls;
}

std::string CIOCycleRecorder::FormatIoctlCall(const IoctlCall& inCall)
{
    // The name is looked up again from the number; a request not in the table is shown in
    // hexadecimal with its bare argument.
    const IoctlRequest* request = FindRequest(inCall.request);
    char text[160];
    if (request != nullptr)
        std::snprintf(text, sizeof text, "ioctl %s", request->name);
    else
        std::snprintf(text, sizeof text, "ioctl 0x%08lx", inCall.request);
    std::string line = text;
    std::snprintf(text, sizeof text, " in cycle %u at %s: result %ld", inCall.cycle, Milliseconds(inCall.timeNs).c_str(),
                  inCall.result);
    line += text;
    if (request == nullptr || request->recordSize == 0) {
        std::snprintf(text, sizeof text, ", argument %lu", inCall.argument);
        return line + text;
    }
    // A record request that the driver refused has no stored bytes, so its line ends right after
    // this word.
    line += ", bytes";
    for (uint8_t byte : inCall.bytes) {
        std::snprintf(text, sizeof text, " %02x", byte);
        line += text;
    }
    return line;
}

std::vector<CIOCycleRecorder::PanelWord> CIOCycleRecorder::PanelWords() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPanelWords;
}

std::string CIOCycleRecorder::FormatPanelWord(const PanelWord& inWord)
{
    char text[96];
    // The leading a5 is fixed text; the record holds just the three bytes after it. Stored bytes
    // 12 34 56 print as "a5 12 34 56".
    std::snprintf(text, sizeof text, "panel word a5 %02x %02x %02x read in cycle %u at %llu.%03llu ms", inWord.id,
                  inWord.b2, inWord.b3, inWord.cycle, static_cast<unsigned long long>(inWord.timeNs / 1000000),
                  static_cast<unsigned long long>(inWord.timeNs / 1000 % 1000));
    return text;
}

}  // namespace Board
}  // namespace UC
