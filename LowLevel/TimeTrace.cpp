// The time-trace ring, its timer and its dumps.
#include "LowLevel/TimeTrace.h"

#include <cstdarg>
#include <cstdio>

#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CDebug2Dialog.h"
#include "HighLevel/SettingsFileWriter.h"
#include "LowLevel/LH79520_UserLandTimerDriver.h"
#include "LowLevel/ReportAssert.h"
#include "SharedSources/ByteOrder.h"

namespace UC {

namespace {

// Read argument of the value word.
constexpr uint32_t kReadValue = 4;
constexpr uint32_t kTraceClock = 2;
// Clear fills the ring with this word, so slots that no record has reached stand out in the binary
// dump.
constexpr uint32_t kEmptyWord = 0xAAAAAAAA;

// Indexed by record code; the names are padded to 9 characters to keep the dump's columns aligned.
constexpr const char* kCodeNames[] = {"", "INP_EVENT", "USB_EVENT", "UI_EVENT ", "DSP_EVENT",
                                      "MIDI_SEND", "WR_UIFIFO", "CALLER   "};

// The state shared by all trace calls. AddRecord claims a slot through count and fills two words;
// AddElapsed keeps its last stamp in state and its sum in elapsedTotal. The accesses are relaxed
// atomics: single words stay whole, but a reader running beside a writer may meet a half-written
// record.
struct TimeTraceBlock
{
    std::atomic<uint32_t> state{0};  // low half: last stamp of the elapsed sums; high half: timer
    std::atomic<uint32_t> count{0};
    // Word index of the newest record; -2 is one record before word 0 and means that there is none
    // yet.
    std::atomic<int32_t> lastIndex{-2};
    std::atomic<uint32_t> words[TimeTrace::kRingWords];
    std::atomic<uint32_t> elapsedTotal{0};

    TimeTraceBlock() { Clear(); }

    // Leaves state and elapsedTotal alone, so the timer number and the elapsed sum survive a
    // clear.
    void Clear()
    {
        for (auto& word : words)
            word.store(kEmptyWord, std::memory_order_relaxed);
        count.store(0, std::memory_order_relaxed);
        lastIndex.store(-2, std::memory_order_relaxed);
    }
};

TimeTraceBlock& Block()
{
    // Built on first use, so static constructors such as ClearAtStart find a finished block
    // whatever the order of initialisation.
    static TimeTraceBlock sBlock;
    return sBlock;
}

// Cleared before the program's entry, as the trace must be before any writer runs.
struct ClearAtStart
{
    ClearAtStart() { TimeTrace::Clear(); }
};
ClearAtStart sClearAtStart;

// The timer the stamps come from; published once opened.
std::atomic<LH79520_UserLandTimer*> sTimer{nullptr};

const char* CodeName(uint8_t inCode)
{
    return inCode < sizeof kCodeNames / sizeof kCodeNames[0] ? kCodeNames[inCode] : "";
}

std::string Printed(const char* inFormat, ...) __attribute__((format(printf, 1, 2)));
std::string Printed(const char* inFormat, ...)
{
    // Longer text is cut to 255 characters and the terminating zero.
    char text[256];
    va_list arguments;
    va_start(arguments, inFormat);
    std::vsnprintf(text, sizeof text, inFormat, arguments);
    va_end(arguments);
    return text;
}

// The parameter line of a SET_PARAM record.
std::string SetParamLine(uint32_t inData)
{
    // The data word packs slot, module id and parameter from bit 16 down: 0x00020305 is slot 2,
    // module id 3, parameter 5.
    const int32_t moduleId = static_cast<int32_t>((inData >> 8) & 0xFF);
    const ModuleKind kind = ModulesConf::GetModuleKind(moduleId);
    const char* shortName = ModulesConf::GetModuleKindShortName(kind);
    const char* parameter = ModulesConf::GetParameterName(kind, static_cast<int32_t>(inData & 0xFF));
    return Printed("                  -> SET_PARAM SLOT %d - MODULE %s%d - PARAM %s\n", static_cast<int>((inData >> 16) & 0xFF),
                   shortName ? shortName : "", ModulesConf::GetModuleInstance(moduleId) + 1, parameter ? parameter : "");
}

}  // namespace

void TimeTrace::Init(int inTimerNumber)
{
    LH79520_UserLandTimer* timer = LH79520_UserLandTimerDriver::Init(inTimerNumber);
    if (!UC_ASSERT_TEXT(timer != nullptr, "sTimer != NULL"))
        return;
    LH79520_UserLandTimerDriver::Control(timer, LH79520_UserLandTimerDriver::kClockSelect, kTraceClock);
    LH79520_UserLandTimerDriver::Control(timer, LH79520_UserLandTimerDriver::kEnable, 0);
    // The timer number goes to the high half and the last stamp starts at 0: timer 1 gives
    // 0x00010000.
    Block().state.store(static_cast<uint32_t>(inTimerNumber) << 16, std::memory_order_relaxed);
    // Published after the clock and enable calls, so a thread that sees the pointer does not read
    // a timer still being set up.
    sTimer.store(timer, std::memory_order_release);
    GetTimeStamp();
    GetTimeStamp();
}

void TimeTrace::Clear()
{
    Block().Clear();
}

// Gives 0 until Init has published a timer, so records can be added earlier, just without a usable
// time.
uint16_t TimeTrace::GetTimeStamp()
{
    LH79520_UserLandTimer* timer = sTimer.load(std::memory_order_acquire);
    if (!timer)
        return 0;
    return static_cast<uint16_t>(LH79520_UserLandTimerDriver::Control(timer, LH79520_UserLandTimerDriver::kRead, kReadValue));
}

void TimeTrace::AddElapsed()
{
    TimeTraceBlock& block = Block();
    const uint16_t stamp = GetTimeStamp();
    const uint32_t state = block.state.load(std::memory_order_relaxed);
    const uint16_t last = static_cast<uint16_t>(state);
    // The timer counts down, so last minus stamp is the time passed, and the 16-bit cast carries
    // it over the wrap: last 5 and stamp 65531 give 10. Calls must come less than 32768 ticks
    // apart, or the difference turns negative.
    block.elapsedTotal.fetch_add(static_cast<uint32_t>(static_cast<int16_t>(last - stamp)), std::memory_order_relaxed);
    // Replaces the stamp half and keeps the timer number.
    block.state.store((state & 0xFFFF0000u) | stamp, std::memory_order_relaxed);
}

void TimeTrace::AddRecord(uint8_t inCode, uint8_t inSubCode, uint32_t inData)
{
    TimeTraceBlock& block = Block();
    // Record n lands at word 2n of the ring: the first at word 0.
    const uint32_t index = (block.count.fetch_add(1, std::memory_order_relaxed) * 2) & (kRingWords - 1);
    // Head word: stamp in the high half, then sub-code, then code. Stamp 0x1234, sub-code 1 and
    // code 2 make 0x12340102.
    block.words[index].store(static_cast<uint32_t>(GetTimeStamp()) << 16 | static_cast<uint32_t>(inSubCode) << 8 | inCode,
                             std::memory_order_relaxed);
    block.words[index + 1].store(inData, std::memory_order_relaxed);
    block.lastIndex.store(static_cast<int32_t>(index), std::memory_order_relaxed);
}

// Unpacks a record's two words into text. ioReference carries the stamp of the latest input event
// from call to call, so records must be formatted in order for the distances to make sense.
std::string TimeTrace::FormatRecord(uint32_t inIndex, uint32_t* ioReference)
{
    const uint32_t head = GetWord(2 * inIndex);
    const uint32_t data = GetWord(2 * inIndex + 1);
    const uint32_t stamp = head >> 16;
    const uint8_t subCode = static_cast<uint8_t>(head >> 8);
    const uint8_t code = static_cast<uint8_t>(head);
    if (code == kTimeTraceCaller)
        return Printed("  [%04d]     ---- %s       T=%5d  D=0x%08x    CALLER=%d\n", inIndex, CodeName(code), stamp, data,
                       subCode);
    if (code == kTimeTraceInpEvent && subCode == 1) {
        // The timer counts down: the period is the previous stamp minus this one.
        const uint32_t period = (*ioReference - stamp) & 0xFFFF;
        *ioReference = stamp;
        return Printed("  [%04d] #### IO_INPUT_EVENT T=%5d PERIOD=%5d\n", inIndex, stamp, period);
    }
    // The last figure is the ticks since that input event, taken modulo 65536: reference 10 and
    // stamp 65530 give +16.
    std::string text = Printed("  [%04d]     ---- %s SC=%02d T=%5d D=0x%08x    +%d\n", inIndex, CodeName(code), subCode,
                               stamp, data, (*ioReference - stamp) & 0xFFFF);
    if (code == kTimeTraceUiEvent && subCode == kTimeTraceSetParam)
        text += SetParamLine(data);
    return text;
}

void TimeTrace::DumpRecords()
{
    std::printf("DUMPING TIME TRACE RECORDS\n");
    // Runs before the empty check, so the binary file is written even when there are no records.
    DumpBinary();
    const uint32_t count = GetRecordCount();
    if (count == 0) {
        std::printf("    >>>> TIME TRACE IS EMPTY\n");
        return;
    }
    // The count goes on rising after the ring is full, so it is capped to the slots that exist.
    // Lines come out in slot order, which is time order until the ring wraps.
    const uint32_t records = count < kRingRecords ? count : kRingRecords;
    uint32_t reference = 0;
    for (uint32_t i = 0; i < records; ++i)
        std::fputs(FormatRecord(i, &reference).c_str(), stdout);
}

void TimeTrace::DumpBinary()
{
    std::printf("DUMPING TIME TRACE IN BINARY FORMAT TO /Temp/TimeTrace.bin\n");
    // Static, which keeps the block off the caller's stack but means that two dumps must not run
    // at once.
    static uint8_t sBytes[kBlockBytes];
    TimeTraceBlock& block = Block();
    // File layout, little-endian: state, count and last index in the first 12 bytes, then the ring
    // words. The elapsed total is not written.
    SetLE32(sBytes, block.state.load(std::memory_order_relaxed));
    SetLE32(sBytes + 4, block.count.load(std::memory_order_relaxed));
    SetLE32(sBytes + 8, static_cast<uint32_t>(block.lastIndex.load(std::memory_order_relaxed)));
    for (uint32_t i = 0; i < kRingWords; ++i)
        SetLE32(sBytes + 12 + 4 * i, block.words[i].load(std::memory_order_relaxed));
    WriteWholeFile(kBinaryPath, sBytes, sizeof sBytes);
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
    // The mask wraps an index past the end back into the ring, which needs kRingWords to be a
    // power of two.
    return Block().words[inIndex & (kRingWords - 1)].load(std::memory_order_relaxed);
}

// A word index, not a record number: after the fourth record since a clear it is 6.
int32_t TimeTrace::GetLastIndex()
{
    return Block().lastIndex.load(std::memory_order_relaxed);
}

}  // namespace UC
