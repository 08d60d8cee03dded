// The wavetable oscillator's block (kind 67): tuning, quality and table number.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/OscillatorConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Turns the stored parameters of the module into the words of its DSP block, either a whole record
// at once or one changed value at a time. Both paths read the same tuning description and row
// table, so an edit to either table changes both. Only the whole-block path writes the module type
// word.
constexpr int32_t kModuleTypeParameter = 3;
constexpr int32_t kModuleTypeWord = 2;

SoftSingle RangeSemitones(const ModuleDspBlock&, int16_t inRange)
{
    return ToneRangeSemitones(inRange);
}

constexpr ToneTuning kTuning = {3, 4, 5, 6, 24, &RangeSemitones, &WordDisplay, 4, false};

constexpr ParameterRow kWaveTableWords[] = {
    WordRun(11, 2, 7, &IntegerWord, &UnsignedWordDisplay, 8),  // quality, table num
};

}  // namespace

void WaveTableOscModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                             const ModuleToDspConversionTable&)
{
    ioBlock.SetWord(kModuleTypeWord, IntegerWord(inRecord.Word(kModuleTypeParameter)));
    WriteToneTuning(inRecord, kTuning, ioBlock);
    WriteParameterRows(kWaveTableWords, inRecord, ioBlock);
}

void WaveTableOscParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                                ModuleDspBlock ioBlock)
{
    // The row table gets the first try. The tuning conversion runs only when no row took the
    // index, so a row would win over the tuning for the same parameter.
    if (!ConvertParameterRow(kWaveTableWords, inValue, inParameterIndex, ioResult, ioBlock))
        ConvertToneTuning(inValue, inParameterIndex, kTuning, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
