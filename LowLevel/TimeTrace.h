// The time trace: one global ring of 16384 time-stamped 8-byte records, appended while the debug
// page's switch is on, stamped with the SoC's timer 2 (a 16-bit down-counter) and dumped as text
// and as a binary file on request.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace UC {

enum TimeTraceCode : uint8_t
{
    kTimeTraceInpEvent = 1,
    kTimeTraceUsbEvent = 2,
    kTimeTraceUiEvent = 3,
    kTimeTraceDspEvent = 4,
    kTimeTraceMidiSend = 5,
    kTimeTraceWrUiFifo = 6,
    kTimeTraceCaller = 7,
};

// UI_EVENT sub-code of a parameter sent to a DSP (data: slot << 16 | module id << 8 | parameter).
constexpr uint8_t kTimeTraceSetParam = 11;

// The debug page's time-trace switch.
extern std::atomic<uint8_t> gTimeTraceEnabled;

class TimeTrace
{
public:
    static constexpr uint32_t kRingWords = 32768;
    static constexpr uint32_t kRingRecords = kRingWords / 2;
    // The block as the binary file holds it: state, count, last index, then the ring.
    static constexpr uint32_t kBlockBytes = 12 + 4 * kRingWords;
    static constexpr const char* kBinaryPath = "/mnt/Temp/TimeTrace.bin";

    // Maps the timer (2 or 3), selects its clock 2 and enables it.
    static void Init(int inTimerNumber);
    static void Clear();
    // The low 16 bits of the trace timer; 0 while no timer is mapped.
    static uint16_t GetTimeStamp();
    static void AddElapsed();
    static void AddRecord(uint8_t inCode, uint8_t inSubCode, uint32_t inData);
    // AddRecord while the debug page's time-trace switch is on; inline, as the IO cycle asks for
    // every control word.
    static void AddRecordIfEnabled(uint8_t inCode, uint8_t inSubCode, uint32_t inData)
    {
        if (gTimeTraceEnabled.load(std::memory_order_relaxed))
            AddRecord(inCode, inSubCode, inData);
    }

    static void DumpRecords();
    static void DumpBinary();
    // The text of record i (as the dump prints it); inReference is the last input event's stamp.
    static std::string FormatRecord(uint32_t inIndex, uint32_t* ioReference);

    static uint32_t GetRecordCount();
    static uint32_t GetElapsedTotal();
    static uint32_t GetWord(uint32_t inIndex);
    static int32_t GetLastIndex();
};

}  // namespace UC
