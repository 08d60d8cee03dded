// The DSP-load figures of the four program slots, sent with every message that can change the load.
#pragma once

#include <atomic>
#include <cstdint>

namespace UC {

// Set from the start and never cleared: messages carry the figures.
extern std::atomic<uint8_t> DspLoadReportEnabled;

// The stored figures of program index 0..3 (slot - 1); -1 before their first computation.
int32_t GetDspLoadForNote96(int32_t inProgramIndex);
int32_t GetDspLoadForNote127(int32_t inProgramIndex);
void SetDspLoadFigures(int32_t inProgramIndex, int32_t inFigure96, int32_t inFigure127);

}  // namespace UC
