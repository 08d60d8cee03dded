// The DSP-load figures of the four program slots, sent with every message that can change the load,
// and the estimate that computes them from the slot's program and connections.
#pragma once

#include <atomic>
#include <cstdint>

#include "Generated/KALVEX/ModuleKind.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/SoftSingle.h"

namespace UC {

// Set from the start and never cleared: messages carry the figures.
extern std::atomic<uint8_t> DspLoadReportEnabled;

// The stored figures of program index 0..3 (slot - 1); -1 before their first computation.
int32_t GetDspLoadForNote96(int32_t inProgramIndex);
int32_t GetDspLoadForNote127(int32_t inProgramIndex);
void SetDspLoadFigures(int32_t inProgramIndex, int32_t inFigure96, int32_t inFigure127);

// Recomputes both figures of program index 0..3; another index is ignored.
void ComputeDspLoad(int32_t inProgramIndex);
// Whether a change of the parameter changes the estimate.
bool AffectsDspLoad(ModuleKind inKind, int32_t inParameterIndex);
// x x 500 rounded to nearest, then truncated toward zero.
int32_t LoadUnits(SoftSingle inCost);
bool IsAudioSourcePort(int32_t inSlot, int32_t inSourceModuleId, int32_t inSourcePort);

}  // namespace UC
