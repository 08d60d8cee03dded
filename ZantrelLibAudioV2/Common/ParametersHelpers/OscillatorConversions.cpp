// The general oscillator's block (kind 3): model, tuning, width, wave outputs and internal pulse-width modulation.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/OscillatorConversions.h"

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Builds the oscillator's DSP block from a record, or applies one changed parameter to a block
// that already exists. The model in word 2 steers much of the rest: the range offset, the width
// curve and the wave remapping all read it back from the block, so it has to be written first. The
// record's chunk version is kept in the block too, because a single change arrives without the
// record and must still know whether the later wave outputs are in use. Remapping a wave may
// replace the width in word 4, so it runs after the width is written.
constexpr int32_t kChunkVersionByte = 3;  // descriptor byte 3 carries the record's chunk version
constexpr int32_t kModelWord = 2;
constexpr int32_t kWidthWord = 4;
constexpr int32_t kFirstWaveWord = 8;
constexpr int32_t kModelConstantWord = 13;
constexpr int32_t kPwmOnWord = 20;
constexpr int32_t kPwmRateWord = 21;
constexpr int32_t kPwmAmountWord = 22;

constexpr int32_t kModelParameter = 5;
constexpr int32_t kWidthParameter = 8;
constexpr int32_t kFirstWaveParameter = 12;
constexpr int32_t kWaveOutputs = 4;

// Records up to this version have one wave output and no internal PWM: the DSP gets fixed values there.
constexpr uint8_t kLastSingleOutputVersion = 2;
constexpr uint32_t kNoWave = 11;
constexpr SoftSingle kOldPwmUnit = SoftSingle::FromBits(0x3F000000);  // 0.5

constexpr int32_t kFootageModel = 2;
constexpr int32_t kNarrowWidthModel = 7;
constexpr int32_t kRemappedWaveModel = 3;

constexpr int32_t kUnitWidth = 11;
constexpr int32_t kUnitFineTune = 20;

// Semitones of model 2's ranges, at index range + 1.
constexpr SoftSingle kFootageRangeOffsets[] = {
    SoftSingle::FromBits(0xC1400000),  // -12
    SoftSingle::FromBits(0x00000000),  // 0
    SoftSingle::FromBits(0x40E00000),  // 7
    SoftSingle::FromBits(0x41400000),  // 12
    SoftSingle::FromBits(0x41980000),  // 19
    SoftSingle::FromBits(0x41C00000),  // 24
};

// Width points of model 2, in steps of 0.08 from 0.46 to 0.94.
constexpr SoftSingle kFootageWidthCurve[] = {
    SoftSingle::FromBits(0x3EEB851F),  // 0.46
    SoftSingle::FromBits(0x3F0A3D71),  // 0.54
    SoftSingle::FromBits(0x3F1EB852),  // 0.62
    SoftSingle::FromBits(0x3F333333),  // 0.7
    SoftSingle::FromBits(0x3F47AE14),  // 0.78
    SoftSingle::FromBits(0x3F5C28F6),  // 0.86
    SoftSingle::FromBits(0x3F70A3D7),  // 0.94
};

// Width points of model 7. They are unevenly spaced and all lie above 0.5.
constexpr SoftSingle kNarrowWidthCurve[] = {
    SoftSingle::FromBits(0x3F010BCF),  // 0.50408643
    SoftSingle::FromBits(0x3F0432CA),  // 0.5164
    SoftSingle::FromBits(0x3F1CA8C1),  // 0.61195
    SoftSingle::FromBits(0x3F382A99),  // 0.7194
    SoftSingle::FromBits(0x3F5229C7),  // 0.82095
    SoftSingle::FromBits(0x3F6C2646),  // 0.922459
    SoftSingle::FromBits(0x3F7859C5),  // 0.9701198
};

// Width points of the remaining models, in steps of 0.16 and symmetric about 0.5.
constexpr SoftSingle kWidthCurve[] = {
    SoftSingle::FromBits(0x3CA3D70A),  // 0.02
    SoftSingle::FromBits(0x3E3851EC),  // 0.18
    SoftSingle::FromBits(0x3EAE147B),  // 0.34
    SoftSingle::FromBits(0x3F000000),  // 0.5
    SoftSingle::FromBits(0x3F28F5C3),  // 0.66
    SoftSingle::FromBits(0x3F51EB85),  // 0.82
    SoftSingle::FromBits(0x3F7AE148),  // 0.98
};

// Word 13 by model 0..7.
constexpr SoftSingle kModelConstants[] = {
    SoftSingle::FromBits(0x3E9837B5),  // 0.2973
    SoftSingle::FromBits(0x3E9837B5),  // 0.2973
    SoftSingle::FromBits(0x3E9837B5),  // 0.2973
    SoftSingle::FromBits(0x3E9837B5),  // 0.2973
    SoftSingle::FromBits(0x3E9837B5),  // 0.2973
    SoftSingle::FromBits(0x3E9837B5),  // 0.2973
    SoftSingle::FromBits(0x3E9837B5),  // 0.2973
    SoftSingle::FromBits(0x3E9837B5),  // 0.2973
};

// Internal PWM rate in Hz.
constexpr SoftSingle kPwmRateCurve[] = {
    SoftSingle::FromBits(0x3D2BB614),  // 0.04192169
    SoftSingle::FromBits(0x3D3C1468),  // 0.0459179
    SoftSingle::FromBits(0x3DAF4FFD),  // 0.085601784
    SoftSingle::FromBits(0x3E21C4F4),  // 0.15797788
    SoftSingle::FromBits(0x3EA6AAAB),  // 0.32552084
    SoftSingle::FromBits(0x3F2294BB),  // 0.63508195
    SoftSingle::FromBits(0x3F8F7F6D),  // 1.1210762
    SoftSingle::FromBits(0x4008A2A7),  // 2.1349275
    SoftSingle::FromBits(0x409ABD27),  // 4.83559
    SoftSingle::FromBits(0x4104E3EF),  // 8.305648
    SoftSingle::FromBits(0x41840361),  // 16.50165
    SoftSingle::FromBits(0x41FEC6EE),  // 31.847134
    SoftSingle::FromBits(0x42480000),  // 50
};

// Model 3's waves that the DSP plays as wave 1 with a width of their own.
struct WaveRemap
{
    // Compared with the wave word as it stands in the block, after the stored value has been
    // converted.
    uint32_t mWave;
    SoftSingle mWidth;
};

// The entry for wave 1 leaves the wave as it is and only sets the width to 0.48.
constexpr WaveRemap kWaveRemaps[] = {
    {8, SoftSingle::FromBits(0x3E947AE1)},  // 0.29
    {9, SoftSingle::FromBits(0x3E2E147B)},  // 0.17
    {1, SoftSingle::FromBits(0x3EF5C28F)},  // 0.48
};

// Returns the bits of the float, since a row's conversion yields a raw 32-bit word.
uint32_t PwmRateWord(int16_t inValue)
{
    return OscillatorPwmRate(ScaleParameterValue(inValue)).Bits();
}

// The words that follow the stored value alone, in both conversions.
constexpr ParameterRow kOscillatorWords[] = {
    {kModelParameter, kModelWord, &IntegerWord, &StoredValueDisplay, 8},  // tuning: the model
    {11, 7, &IntegerWord, nullptr, kUnitUntouched},                       // synchro on
    {16, 12, &IntegerWord, &StoredValueDisplay, 9},                       // on
    {17, 19, &IntegerWord, nullptr, kUnitUntouched},                      // low freq
    {20, kPwmOnWord, &IntegerWord, nullptr, 9},                           // internal pwm on
    {21, kPwmRateWord, &PwmRateWord, &WordDisplay, 1},                    // internal pwm rate
    {22, kPwmAmountWord, &UnitWord, &WordDisplay, 4},                     // internal pwm amt
};

int32_t Model(const ModuleDspBlock& inBlock)
{
    return static_cast<int32_t>(inBlock.Word(kModelWord));
}

// Fits OscillatorRangeWord to the form kTuning takes, with the model read from the block, so the
// tuning code needs no knowledge of models.
SoftSingle RangeOfModel(const ModuleDspBlock& inBlock, int16_t inRange)
{
    return OscillatorRangeWord(Model(inBlock), inRange);
}

constexpr ToneTuning kTuning = {3, 5, 6, 18, 48, &RangeOfModel, &StoredValueDisplay, kUnitFineTune, true};

bool HasSingleOutput(const ModuleDspBlock& inBlock)
{
    // A block too short to hold this byte reads as version 0 and so counts as having a single
    // output.
    return inBlock.Byte(kChunkVersionByte) <= kLastSingleOutputVersion;
}

void WriteSingleOutputDefaults(ModuleDspBlock ioBlock)
{
    // Starts at 1 because the first output keeps the wave from the record; words 9 to 11 get the
    // fixed value.
    for (int32_t k = 1; k < kWaveOutputs; ++k)
        ioBlock.SetWord(kFirstWaveWord + k, kNoWave);
    ioBlock.SetWord(kPwmOnWord, 0);
    // The fixed rate passes through the same curve as a stored one, whereas the amount is written
    // as the unit value itself.
    ioBlock.SetSingle(kPwmRateWord, OscillatorPwmRate(kOldPwmUnit));
    ioBlock.SetSingle(kPwmAmountWord, kOldPwmUnit);
}

void ConvertWaveOut(int16_t inValue, int32_t inOutput, ParameterToDspResult& ioResult, ModuleDspBlock ioBlock)
{
    // For these old versions the later outputs keep their fixed values, so a change to them is
    // neither written nor reported.
    if (inOutput > 0 && HasSingleOutput(ioBlock))
        return;
    ioBlock.SetWord(kFirstWaveWord + inOutput, IntegerWord(inValue));
    bool touchedWidth = false;
    OscillatorWaveRemap(ioBlock, inOutput, &touchedWidth);
    // Reported after the remapping, so that the word sent is the final one. With model 3, wave 9
    // on output 0 is sent as wave 1, together with a width of 0.17.
    ioResult.ReportWord(ioBlock, kFirstWaveWord + inOutput);
    if (touchedWidth)
        ioResult.ReportWord(ioBlock, kWidthWord);
}

}  // namespace

SoftSingle OscillatorRangeWord(int32_t inModel, int16_t inRange)
{
    // Range -1 picks -12 semitones, 0 picks 0, 1 picks 7 and 4 picks 24. Other models take their
    // semitones from the shared tone conversion.
    if (inModel == kFootageModel)
        return ClampedEntry(kFootageRangeOffsets, inRange + 1);
    return ToneRangeSemitones(inRange);
}

SoftSingle OscillatorWidthCurve(int32_t inModel, SoftSingle inUnit)
{
    if (inModel == kFootageModel)
        return InterpolateTable(inUnit, kFootageWidthCurve);
    if (inModel == kNarrowWidthModel)
        return InterpolateTable(inUnit, kNarrowWidthCurve);
    return InterpolateTable(inUnit, kWidthCurve);
}

SoftSingle OscillatorModelConstant(int32_t inModel)
{
    // The eight entries are equal at present, so models 0 to 7 all get 0.2973.
    return ClampedEntry(kModelConstants, inModel);
}

SoftSingle OscillatorFrequencyFactor(const ModuleDspBlock& inBlock)
{
    return ToneFrequencyFactor(inBlock, kTuning);
}

// Run it once for each wave word written. Wave 8 becomes wave 1 with width 0.29; a second run
// would find wave 1, match its own entry and change the width to 0.48.
void OscillatorWaveRemap(ModuleDspBlock ioBlock, int32_t inOutput, bool* outTouchedWidth)
{
    // Cleared before the early return, so the caller gets a definite answer for every model.
    if (outTouchedWidth != nullptr)
        *outTouchedWidth = false;
    if (Model(ioBlock) != kRemappedWaveModel)
        return;
    const int32_t word = kFirstWaveWord + inOutput;
    for (const WaveRemap& remap : kWaveRemaps) {
        if (ioBlock.Word(word) != remap.mWave)
            continue;
        ioBlock.SetWord(word, 1);
        ioBlock.SetSingle(kWidthWord, remap.mWidth);
        if (outTouchedWidth != nullptr)
            *outTouchedWidth = true;
        // Stopping at the first match is needed: the word now holds 1, and going on would let the
        // later entry for wave 1 replace the width just set.
        return;
    }
}

SoftSingle OscillatorPwmRate(SoftSingle inUnit)
{
    return InterpolateTable(inUnit, kPwmRateCurve);
}

void OscillatorModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    // Byte 1 of the record becomes byte 3 of the block. HasSingleOutput depends on it below, and
    // so do later one-parameter changes.
    ioBlock.SetByte(kChunkVersionByte, inRecord.ChunkVersion());
    WriteParameterRows(kOscillatorWords, inRecord, ioBlock);
    for (int32_t k = 0; k < kWaveOutputs; ++k)
        ioBlock.SetWord(kFirstWaveWord + k, IntegerWord(inRecord.Word(kFirstWaveParameter + k)));
    // Comes after the rows and the waves because it replaces what they wrote to words 9 to 11 and
    // 20 to 22.
    if (HasSingleOutput(ioBlock))
        WriteSingleOutputDefaults(ioBlock);
    // Valid only once the rows have stored the model in word 2.
    const int32_t model = Model(ioBlock);
    WriteToneTuning(inRecord, kTuning, ioBlock);
    ioBlock.SetSingle(kModelConstantWord, OscillatorModelConstant(model));
    // Written before the remapping, which may replace it with a wave's own width.
    ioBlock.SetSingle(kWidthWord, OscillatorWidthCurve(model, ScaleParameterValue(inRecord.Word(kWidthParameter))));
    // A later output's remapping overwrites the width an earlier one set.
    for (int32_t k = 0; k < kWaveOutputs; ++k)
        OscillatorWaveRemap(ioBlock, k);
}

void OscillatorParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                              ModuleDspBlock ioBlock)
{
    // Each call returns true when the parameter was one of its own, so the branches below see only
    // the waves and the width.
    if (ConvertParameterRow(kOscillatorWords, inValue, inParameterIndex, ioResult, ioBlock) ||
        ConvertToneTuning(inValue, inParameterIndex, kTuning, ioResult, ioBlock))
        return;
    // Parameters 12 to 15 are outputs 0 to 3.
    if (inParameterIndex >= kFirstWaveParameter && inParameterIndex < kFirstWaveParameter + kWaveOutputs) {
        ConvertWaveOut(inValue, inParameterIndex - kFirstWaveParameter, ioResult, ioBlock);
    } else if (inParameterIndex == kWidthParameter) {
        // Uses the curve of the model now in the block, as a single change carries no model of its
        // own.
        ioBlock.SetSingle(kWidthWord, OscillatorWidthCurve(Model(ioBlock), ScaleParameterValue(inValue)));
        ioResult.ReportWord(ioBlock, kWidthWord);
        // Shows the width after the curve, not the stored unit value.
        ioResult.SetDisplay(ioBlock.Single(kWidthWord), kUnitWidth);
    }
}

}  // namespace ParametersHelpers
}  // namespace UC
