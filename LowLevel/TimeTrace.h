// The time trace: one global ring of 16384 time-stamped 8-byte records, appended while the debug
// page's switch is on. For now the records and the elapsed-time total; the timer and the dumps
// come with the diagnostics.
#pragma once

#include <atomic>
#include <cstdint>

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

class TimeTrace
{
public:
    static constexpr uint32_t kRingWords = 32768;

    static void Clear();
    // The low 16 bits of the trace timer; 0 while no timer is mapped.
    static uint16_t GetTimeStamp();
    static void AddElapsed();
    static void AddRecord(uint8_t inCode, uint8_t inSubCode, uint32_t inData);
    // AddRecord while the debug page's time-trace switch is on.
    static void AddRecordIfEnabled(uint8_t inCode, uint8_t inSubCode, uint32_t inData);

    static uint32_t GetRecordCount();
    static uint32_t GetElapsedTotal();
    static uint32_t GetWord(uint32_t inIndex);
};

}  // namespace UC
