// The step sequencer's settings block: run state, pattern and loop switches packed into one word, tempo, tempo
// factor, swing, loop on/off and the loop division.
#include "LowLevel/ReportAssert.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/SequencerConversions.h"

namespace UC {
namespace ParametersHelpers {
namespace {

using namespace ParameterFields;

constexpr int32_t kTargetByte = 7;  // of the descriptor
constexpr int32_t kTargetAssertLine = 72;
constexpr int32_t kControlWord = 2;
constexpr int32_t kClearedBit = 20;
constexpr int32_t kTempoParameter = 10;
constexpr int32_t kTempoWord = 3;
constexpr int32_t kSwingParameter = 14;
constexpr int32_t kSwingWord = 6;

constexpr int32_t kUnitSequencer = 14;
constexpr int32_t kUnitBpm = 2;
constexpr int32_t kUnitFactor = 8;
constexpr int32_t kUnitSwing = 11;

constexpr SoftSingle kLowestTempo = SoftSingle::FromBits(0x3A83126F);  // 0.001

// The stored value goes to a single and back before it indexes the table.
uint32_t TempoFactorWord(int16_t inValue)
{
    return ClampedEntry(TempoDivTable, SoftSingle::ToInt(SoftSingle::FromInt(inValue))).Bits();
}

// Messaging is sent with the whole block only.
constexpr ParameterRow kSettingsRows[] = {
    BitField(5, kControlWord, 0, 1, nullptr, kUnitUntouched, RulePath::kWholeModule),  // enable_messaging
    BitField(7, kControlWord, 16, 1, &StoredNearestDisplay, kUnitSequencer),   // On Off
    BitField(9, kControlWord, 13, 3, nullptr, kUnitSequencer),                 // used pattern
    BitField(12, 7, 0, 8, &StoredNearestDisplay, kUnitSequencer),              // loop on off
    BitField(13, kControlWord, 1, 6, &StoredNearestDisplay, kUnitSequencer),   // pattern length
    BitField(15, kControlWord, 7, 4, &StoredNearestDisplay, kUnitSequencer),   // loop mode
    BitField(16, kControlWord, 11, 1, &StoredNearestDisplay, kUnitSequencer),  // midi sync
    BitField(17, kControlWord, 12, 1, &StoredNearestDisplay, kUnitSequencer),  // trig mode
    BitField(18, kControlWord, 17, 1, nullptr, kUnitSequencer),                // quantize subsequence 1
    BitField(19, kControlWord, 18, 1, nullptr, kUnitSequencer),                // quantize subsequence 2
    BitField(20, kControlWord, 19, 1, nullptr, kUnitSequencer),                // quantize subsequence 3
    {11, 4, &TempoFactorWord, &WordDisplay, kUnitFactor},                      // tempo factor
    {21, 8, &IntegerWord, nullptr, kUnitSequencer},                            // loop div factor
};

SoftSingle AtMostHalf(SoftSingle inValue)
{
    return inValue.SignedBits() > kHalf.SignedBits() ? kHalf : inValue;
}

void CheckTarget(ModuleDspBlock inBlock)
{
    const uint8_t target = inBlock.Byte(kTargetByte);
    if (!((target <= 4) && (target >= 1)))
        ReportAssert("(target <= 4) && (target >= 1)", __FILE__, kTargetAssertLine);
}

// Only a tempo changed alone is held at 0.001 and up.
void ConvertTempo(int16_t inValue, ParameterToDspResult& ioResult, ModuleDspBlock ioBlock)
{
    SoftSingle tempo = SoftSingle::FromIntNearest(inValue);
    if (tempo.SignedBits() < kLowestTempo.SignedBits())
        tempo = kLowestTempo;
    ioBlock.SetSingle(kTempoWord, tempo);
    ioResult.ReportWord(ioBlock, kTempoWord);
    ioResult.SetDisplay(tempo, kUnitBpm);
}

// A swing changed alone is sent at half scale; the whole block sends it at full scale.
void ConvertSwing(int16_t inValue, ParameterToDspResult& ioResult, ModuleDspBlock ioBlock)
{
    const SoftSingle unit = ScaleParameterValue(inValue);
    ioBlock.SetSingle(kSwingWord, AtMostHalf(kHalf * unit));
    ioResult.ReportWord(ioBlock, kSwingWord);
    ioResult.SetDisplay(unit, kUnitSwing);
}

}  // namespace

void SequencerModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    WriteParameterRows(kSettingsRows, inRecord, ioBlock);
    ioBlock.SetBits(kControlWord, kClearedBit, 1, 0);
    ioBlock.SetSingle(kTempoWord, SoftSingle::FromInt(inRecord.Word(kTempoParameter)));
    ioBlock.SetSingle(kSwingWord, AtMostHalf(ScaleParameterValue(inRecord.Word(kSwingParameter))));
}

void SequencerParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                             ModuleDspBlock ioBlock)
{
    CheckTarget(ioBlock);
    if (inParameterIndex == kTempoParameter)
        ConvertTempo(inValue, ioResult, ioBlock);
    else if (inParameterIndex == kSwingParameter)
        ConvertSwing(inValue, ioResult, ioBlock);
    else
        ConvertParameterRow(kSettingsRows, inValue, inParameterIndex, ioResult, ioBlock);
}

}  // namespace ParametersHelpers
}  // namespace UC
