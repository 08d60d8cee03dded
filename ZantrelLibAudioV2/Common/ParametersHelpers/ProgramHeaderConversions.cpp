// The program header's block: play mode, bend, velocity, legato, portamento, unison and polyphony switches packed
// into one word, the portamento time and the two detune amounts.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ControllerConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

using namespace ParameterFields;

constexpr int32_t kControlWord = 2;
constexpr int32_t kPortamentoParameter = 12;
constexpr int32_t kPortamentoWord = 3;
constexpr int32_t kDecayParameter = 13;
constexpr int32_t kLegatoParameter = 9;
constexpr int32_t kPolyphonyParameter = 18;
constexpr int32_t kPedalGlideParameter = 19;
constexpr int32_t kPedalReleaseParameter = 20;
constexpr int32_t kPedalGlideBit = 19;
constexpr int32_t kPedalReleaseBit = 20;
constexpr int32_t kLegatoBit = 10;
constexpr int32_t kUnitPortamento = 5;
constexpr int32_t kUnitSwitch = 9;

constexpr SoftSingle kTen = SoftSingle::FromBits(0x41200000);

// The control word in parameter order, then the detune words; bits 29..31 keep their content.
constexpr ParameterRow kHeaderRows[] = {
    BitField(4, kControlWord, 0, 3, &IntegerWordDisplay, 8),     // mPlayMode
    BitField(6, kControlWord, 3, 1, &IntegerWordDisplay, 8),     // mEnableBend
    BitField(7, kControlWord, 4, 5, &IntegerWordDisplay, 6),     // mBendRange
    BitField(8, kControlWord, 9, 1, &IntegerWordDisplay, 9),     // mEnableVelocity
    BitField(9, kControlWord, 10, 1, &IntegerWordDisplay, 9),    // mEnableLegato
    BitField(10, kControlWord, 11, 1, &IntegerWordDisplay, 9),   // mEnableAftertouch
    BitField(11, kControlWord, 12, 2, &IntegerWordDisplay, 13),  // mEnablePortamento
    BitField(13, kControlWord, 14, 1, &IntegerWordDisplay, 9),   // mEnableDecay: with the whole block only
    BitField(14, kControlWord, 15, 1, &IntegerWordDisplay, 9),   // mEnableExpression
    BitField(16, kControlWord, 16, 3, &IntegerWordDisplay, 8),   // mUnison
    BitField(18, kControlWord, 21, 8, &IntegerWordDisplay, 8),   // mPolyphony
    {15, 5, &UnitWord, &WordDisplay, 4},                         // mVoiceDetuneValue
    {17, 6, &UnitWord, &WordDisplay, 4},                         // mUnisonDetune
};

uint32_t PlayMode(ModuleDspBlock inBlock)
{
    return inBlock.Bits(kControlWord, 0, 3);
}

// Legato shows as on only in the mono play modes, polyphony as 1 in them.
void SetPlayModeDisplay(int32_t inParameterIndex, ParameterToDspResult& ioResult, ModuleDspBlock inBlock)
{
    const bool mono = PlayMode(inBlock) > 1;
    if (inParameterIndex == kLegatoParameter)
        ioResult.mDisplayValue = SoftSingle::FromInt(inBlock.Bits(kControlWord, kLegatoBit, 1) != 0 && mono ? 1 : 0);
    else if (inParameterIndex == kPolyphonyParameter && mono)
        ioResult.mDisplayValue = kOne;
}

// The pedal switches are on for any stored value but 0 (older programs stored 16256 for on).
uint32_t PedalBit(int16_t inValue)
{
    return inValue != 0 ? 1u : 0u;
}

void ConvertPedal(int16_t inValue, int32_t inBit, ParameterToDspResult& ioResult, ModuleDspBlock ioBlock)
{
    const uint32_t bit = PedalBit(inValue);
    ioBlock.SetBits(kControlWord, inBit, 1, bit);
    ioResult.ReportWord(ioBlock, kControlWord);
    ioResult.SetDisplay(SoftSingle::FromInt(static_cast<int32_t>(bit)), kUnitSwitch);
}

}  // namespace

SoftSingle PortamentoTime(SoftSingle inUnitValue)
{
    return TimeCurvePow2(inUnitValue);
}

void ProgramHeaderModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                              const ModuleToDspConversionTable&)
{
    WriteParameterRows(kHeaderRows, inRecord, ioBlock);
    ioBlock.SetBits(kControlWord, kPedalGlideBit, 1, PedalBit(inRecord.Word(kPedalGlideParameter)));
    ioBlock.SetBits(kControlWord, kPedalReleaseBit, 1, PedalBit(inRecord.Word(kPedalReleaseParameter)));
    ioBlock.SetSingle(kPortamentoWord, ScaleParameterValue(inRecord.Word(kPortamentoParameter)));
    ioBlock.SetSingle(kPortamentoWord, PortamentoTime(ioBlock.Single(kPortamentoWord)));
}

void ProgramHeaderParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                                 ModuleDspBlock ioBlock)
{
    if (inParameterIndex == kDecayParameter)
        return;
    if (inParameterIndex == kPortamentoParameter) {
        const SoftSingle time = PortamentoTime(ScaleParameterValue(inValue));
        ioBlock.SetSingle(kPortamentoWord, time);
        ioResult.ReportWord(ioBlock, kPortamentoWord);
        ioResult.SetDisplay(time * kTen, kUnitPortamento);
    } else if (inParameterIndex == kPedalGlideParameter) {
        ConvertPedal(inValue, kPedalGlideBit, ioResult, ioBlock);
    } else if (inParameterIndex == kPedalReleaseParameter) {
        ConvertPedal(inValue, kPedalReleaseBit, ioResult, ioBlock);
    } else if (ConvertParameterRow(kHeaderRows, inValue, inParameterIndex, ioResult, ioBlock) != nullptr) {
        SetPlayModeDisplay(inParameterIndex, ioResult, ioBlock);
    }
}

}  // namespace ParametersHelpers
}  // namespace UC
