// Storage of the DSP-load figures.
#include "HighLevel/DspLoadEstimate.h"

namespace UC {
namespace {

constexpr int32_t kProgramCount = 4;

struct LoadFigures
{
    std::atomic<int32_t> mFigure96{-1};
    std::atomic<int32_t> mFigure127{-1};
};

LoadFigures sFigures[kProgramCount];

bool IsProgramIndex(int32_t inProgramIndex)
{
    return inProgramIndex >= 0 && inProgramIndex < kProgramCount;
}

}  // namespace

std::atomic<uint8_t> DspLoadReportEnabled{1};

int32_t GetDspLoadForNote96(int32_t inProgramIndex)
{
    return IsProgramIndex(inProgramIndex) ? sFigures[inProgramIndex].mFigure96.load(std::memory_order_relaxed) : 0;
}

int32_t GetDspLoadForNote127(int32_t inProgramIndex)
{
    return IsProgramIndex(inProgramIndex) ? sFigures[inProgramIndex].mFigure127.load(std::memory_order_relaxed) : 0;
}

void SetDspLoadFigures(int32_t inProgramIndex, int32_t inFigure96, int32_t inFigure127)
{
    if (!IsProgramIndex(inProgramIndex))
        return;
    sFigures[inProgramIndex].mFigure96.store(inFigure96, std::memory_order_relaxed);
    sFigures[inProgramIndex].mFigure127.store(inFigure127, std::memory_order_relaxed);
}

}  // namespace UC
