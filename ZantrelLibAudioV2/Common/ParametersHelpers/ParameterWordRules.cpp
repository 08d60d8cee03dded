// Rate, tempo and division steps shared by the effect and modulation conversions.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterWordRules.h"

namespace UC {
namespace ParametersHelpers {

// Holds the pattern tests and the paired rate words that several conversions need. A rate takes
// two neighbouring words, the free rate in Hz and then its tempo code. WriteRateAndTempoCode fills
// both, and ReportRateAndTempoCode reads them back from the block, so the write has to come first.
bool IsSingleSwitchOn(SoftSingle inWord)
{
    return (inWord.Bits() & 0x7FFFFFFFu) != 0;
}

void SetRateDisplay(ParameterToDspResult& ioResult, bool inSynced, SoftSingle inTempo, SoftSingle inFree,
                    int32_t inFreeUnit)
{
    if (inSynced)
        ioResult.SetDisplay(inTempo, kUnitTempo);
    else
        ioResult.SetDisplay(inFree, inFreeUnit);
}

void WriteRateAndTempoCode(ModuleDspBlock ioBlock, int32_t inRateWord, SoftSingle inUnit, const SoftSingle* inTable,
                           int inCount, TempoLadder inLadder)
{
    ioBlock.SetSingle(inRateWord + 1, TempoStepCode(inUnit, inLadder));
    ioBlock.SetSingle(inRateWord, InterpolateTable(inUnit, inTable, inCount));
}

void ReportRateAndTempoCode(ParameterToDspResult& ioResult, ModuleDspBlock ioBlock, int32_t inRateWord, bool inSynced)
{
    // The pair uses two of the result's four entries, whichever of the two is shown.
    ioResult.ReportWord(ioBlock, inRateWord);
    ioResult.ReportWord(ioBlock, inRateWord + 1);
    SetRateDisplay(ioResult, inSynced, ioBlock.Single(inRateWord + 1), ioBlock.Single(inRateWord), kUnitHz);
}

SoftSingle DivisionOf(SoftSingle inX, SoftSingle inAtOrBelowZero, const DivisionStep* inSteps, size_t inCount,
                      SoftSingle inTop)
{
    if (inX.SignedBits() <= 0)
        return inAtOrBelowZero;
    // The first match wins, so bounds must ascend. With bounds 0.25 and 0.5, x = 0.25 takes the
    // second step and 0.5 takes inTop.
    for (size_t i = 0; i < inCount; ++i) {
        if (inX.SignedBits() < inSteps[i].mBelow.SignedBits())
            return inSteps[i].mDivision;
    }
    return inTop;
}

}  // namespace ParametersHelpers
}  // namespace UC
