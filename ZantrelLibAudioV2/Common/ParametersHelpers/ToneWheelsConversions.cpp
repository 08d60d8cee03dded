// The tone-wheel organ's block (kind 72): tuning, key click, percussion, the nine drawbars and the tone.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/OscillatorConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Fills the organ's block from two sources: the shared tone tuning, described by kTuning, and a
// table of rows that each tie a parameter to its word, conversion and display. A whole module runs
// both; a single change tries the rows first and falls back to the tuning. The two sets of words
// do not overlap, so neither overwrites the other. The key click alone gets its display value
// here, after its row has been converted.
constexpr int32_t kUnshiftedRange = 2;
constexpr int32_t kKeyClickParameter = 11;
constexpr SoftSingle kOne = SoftSingle::FromBits(0x3F800000);
constexpr SoftSingle kHundred = SoftSingle::FromBits(0x42C80000);

// Level of a drawbar position 0..8.
constexpr SoftSingle kDrawbarLevels[] = {
    SoftSingle::FromBits(0x00000000),  // 0
    SoftSingle::FromBits(0x3D193C62),  // 0.0374111
    SoftSingle::FromBits(0x3D4A3C9A),  // 0.0493742
    SoftSingle::FromBits(0x3DBAC7A4),  // 0.0912011
    SoftSingle::FromBits(0x3E20FD8C),  // 0.1572172
    SoftSingle::FromBits(0x3E8EA63F),  // 0.2786121
    SoftSingle::FromBits(0x3EF1B23E),  // 0.472063
    SoftSingle::FromBits(0x3F2E1390),  // 0.679986
    SoftSingle::FromBits(0x3F800000),  // 1
};

// Adapts ToneWheelsRange to the signature that ToneTuning calls; the organ's range does not depend
// on the block.
SoftSingle FootageRange(const ModuleDspBlock&, int16_t inRange)
{
    return ToneWheelsRange(inRange);
}

// The tuning takes words 2 to 5, and the rows below start at word 6. The final false makes the
// fine tune show its ratio instead of a centred unit value.
constexpr ToneTuning kTuning = {2, 3, 4, 5, 48, &FootageRange, nullptr, 13, false};

uint32_t DrawbarWord(int16_t inValue)
{
    // Rows yield raw words, so the level is passed as its bit pattern: position 8 gives
    // 0x3F800000, which is 1.
    return ClampedEntry(kDrawbarLevels, inValue).Bits();
}

uint32_t BitWord(int16_t inValue)
{
    return static_cast<uint32_t>(ClampToBit(inValue));
}

// Word order differs from parameter order: parameters 15 to 23 fill words 6 to 14, while 11 to 14
// go to words 15 to 18.
constexpr ParameterRow kToneWheelsWords[] = {
    {kKeyClickParameter, 15, &UnitWord, nullptr, 0},           // key click, shown below
    {12, 16, &IntegerWord, nullptr, 14},                       // perc mode
    {13, 17, &UnitWord, &WordDisplay, 14},                     // perc level
    {14, 18, &BitWord, nullptr, 14},                           // perc decay
    WordRun(15, 9, 6, &DrawbarWord, &StoredValueDisplay, 17),  // the nine drawbars
    {24, 19, &UnitWord, &WordDisplay, 11},                     // hardness
    {25, 20, &UnitWord, &WordDisplay, 14},                     // gain
};

}  // namespace

SoftSingle ToneWheelsRange(int16_t inRange)
{
    // Range 2 gives 0 semitones, 0 gives -24 and 3 gives +12.
    return ToneRangeSemitones(inRange - kUnshiftedRange);
}

void ToneWheelsModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    WriteToneTuning(inRecord, kTuning, ioBlock);
    WriteParameterRows(kToneWheelsWords, inRecord, ioBlock);
}

void ToneWheelsParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                              ModuleDspBlock ioBlock)
{
    if (!ConvertParameterRow(kToneWheelsWords, inValue, inParameterIndex, ioResult, ioBlock)) {
        // The returned flag is not needed: an index that is neither a row nor a tuning parameter
        // changes nothing here.
        ConvertToneTuning(inValue, inParameterIndex, kTuning, ioResult, ioBlock);
        return;
    }
    // The key click shows 100 x (u - 1): -100 at the bottom, just below 0 at the top.
    if (inParameterIndex == kKeyClickParameter)
        ioResult.mDisplayValue = kHundred * (ScaleParameterValue(inValue) - kOne);
}

}  // namespace ParametersHelpers
}  // namespace UC
