// The segment envelope's block (kind 6): times in milliseconds scaled by the type, levels and slopes.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/EnvelopeConversions.h"

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Converts the segment envelope's stored parameters into block words. Words that depend on one
// stored value come from kEnvelopeWords; the attack, decay and release times and the two pre-decay
// words also depend on the envelope type and are computed separately. A whole record takes the
// type from the record and finishes with ApplyChunkVersion, which fills in what older records
// lack. A one-parameter change takes the type from the block, where an earlier conversion left it.
constexpr int32_t kTypeParameter = 3;
constexpr int32_t kPreDecayLevelParameter = 13;
constexpr int32_t kPreDecayTimeParameter = 14;

constexpr int32_t kTypeWord = 2;
constexpr int32_t kAttackSlopeWord = 7;
constexpr int32_t kPreDecayLevelWord = 8;
constexpr int32_t kPreDecayTimeWord = 9;
constexpr int32_t kReleaseSlopeWord = 11;
constexpr int32_t kDelayTimeWord = 12;
constexpr int32_t kDecaySlopeWord = 14;

// Type 2 sends its pre-decay level and time as bipolar values, unscaled.
constexpr int32_t kBipolarType = 2;
// Version 1 had one slope and no delay; versions up to 3 had no decay slope of its own.
constexpr uint8_t kSingleSlopeVersion = 1;
constexpr uint8_t kLastSharedDecaySlopeVersion = 3;

constexpr int32_t kUnitLevel = 4;
constexpr int32_t kUnitTime = 5;

constexpr SoftSingle kOne = SoftSingle::FromBits(0x3F800000);
constexpr SoftSingle kTwo = SoftSingle::FromBits(0x40000000);
constexpr SoftSingle kTen = SoftSingle::FromBits(0x41200000);
constexpr SoftSingle kDelayTimeScale = SoftSingle::FromBits(0x44BB8000);  // 1500 ms

// Milliseconds of the full time curve, by type 0..7.
struct TimeScales
{
    int32_t mAttack;
    int32_t mDecay;
    int32_t mRelease;
};

// Type 3 is the one row that differs, with longer times and a separate scale for each of the three
// segments.
constexpr TimeScales kTimeScales[] = {
    {13800, 13800, 13800},  // 0
    {13800, 13800, 13800},  // 1
    {13800, 13800, 13800},  // 2
    {20000, 41000, 20500},  // 3
    {13800, 13800, 13800},  // 4
    {13800, 13800, 13800},  // 5
    {13800, 13800, 13800},  // 6
    {13800, 13800, 13800},  // 7
};
// Pre-decay has one scale for all types, so it stays out of the table.
constexpr int32_t kPreDecayScale = 13800;

// Ties a time parameter to its word and, through a member pointer, to the column of kTimeScales
// that scales it, so one loop serves all three times.
struct TimeRow
{
    int32_t mParameter;
    int32_t mWord;
    int32_t TimeScales::*mScale;
};

constexpr TimeRow kTimeRows[] = {
    {8, 3, &TimeScales::mAttack},    // attack time
    {9, 4, &TimeScales::mDecay},     // decay time
    {10, 5, &TimeScales::mRelease},  // release time
};

// The time curve is applied to the unit value first, and its result is then multiplied by the
// scale in milliseconds.
SoftSingle ScaledTime(SoftSingle inUnit, int32_t inScale)
{
    return SoftSingle::Float32MulNearest(InterpolateCurveTime(inUnit), SoftSingle::FromInt(inScale));
}

SoftSingle DelayTime(SoftSingle inCurve)
{
    // Takes a value already on the time curve, not a unit value: 0.5 gives 750 ms.
    return SoftSingle::Float32MulNearest(kDelayTimeScale, inCurve);
}

SoftSingle Bipolar(SoftSingle inUnit)
{
    // Maps 0..1 to -1..1, so a unit value of 0.5 becomes 0.
    return kTwo * inUnit - kOne;
}

SoftSingle PreDecayLevel(int32_t inType, SoftSingle inUnit)
{
    return inType == kBipolarType ? Bipolar(inUnit) : inUnit;
}

SoftSingle PreDecayTime(int32_t inType, SoftSingle inUnit)
{
    // For type 2 the result is a plain number from -1 to 1 instead of milliseconds, which is why
    // its display needs another unit.
    return inType == kBipolarType ? Bipolar(inUnit) : ScaledTime(inUnit, kPreDecayScale);
}

SoftSingle RowTime(const TimeRow& inRow, int32_t inType, int16_t inValue)
{
    // The type comes from a record or a block word without a range check here, so the table is
    // read through ClampedEntry and not indexed directly.
    return ScaledTime(ScaleParameterValue(inValue), ClampedEntry(kTimeScales, inType).*inRow.mScale);
}

uint32_t SlopeWord(int16_t inValue)
{
    return EnvelopeSlope(ScaleParameterValue(inValue)).Bits();
}

uint32_t DelayTimeWord(int16_t inValue)
{
    return DelayTime(InterpolateCurveTime(ScaleParameterValue(inValue))).Bits();
}

// The words that follow the stored value alone; the whole record then applies its chunk version.
constexpr ParameterRow kEnvelopeWords[] = {
    {kTypeParameter, kTypeWord, &IntegerWord, &UnsignedWordDisplay, 8},  // type
    {11, 6, &UnitWord, &WordDisplay, kUnitLevel},                        // sustain level
    {12, kAttackSlopeWord, &SlopeWord, &WordDisplay, kUnitLevel},        // attack slope
    {15, 10, &IntegerWord, &UnsignedWordDisplay, 9},                     // invert
    {16, kReleaseSlopeWord, &SlopeWord, &WordDisplay, kUnitLevel},       // release slope
    {17, kDelayTimeWord, &DelayTimeWord, &WordDisplay, kUnitTime},       // delay time
    {18, 13, &IntegerWord, &UnsignedWordDisplay, 14},                    // no sustain
    {19, kDecaySlopeWord, &SlopeWord, &WordDisplay, kUnitLevel},         // decay slope
};

// Overwrites slope and delay words that the rows have just filled from parameters which old
// records did not have.
void ApplyChunkVersion(uint8_t inVersion, ModuleDspBlock ioBlock)
{
    if (inVersion == kSingleSlopeVersion) {
        ioBlock.SetWord(kReleaseSlopeWord, ioBlock.Word(kAttackSlopeWord));
        ioBlock.SetSingle(kDelayTimeWord, DelayTime(SoftSingle()));
    }
    // Must follow the version 1 step, because it copies the release slope set there. A version 1
    // record thus ends with its attack slope in all three slope words, while versions 2 and 3
    // share their own release slope with the decay.
    if (inVersion <= kLastSharedDecaySlopeVersion)
        ioBlock.SetWord(kDecaySlopeWord, ioBlock.Word(kReleaseSlopeWord));
}

void ReportWithDisplay(int32_t inWord, int32_t inUnit, ParameterToDspResult& ioResult, ModuleDspBlock ioBlock)
{
    ioResult.ReportWord(ioBlock, inWord);
    // Reads the value back from the block, so the word has to be written before this is called.
    ioResult.SetDisplay(ioBlock.Single(inWord), inUnit);
}

}  // namespace

SoftSingle EnvelopeSlope(SoftSingle inUnit)
{
    // Ten times the unit value, held to 1..10: 0.05 gives 0.5 and is raised to 1, while 0.25 gives
    // 2.5 and passes through.
    const SoftSingle slope = kTen * inUnit;
    // Signed bit patterns sort like the floats themselves against a positive limit, so a negative
    // slope is also raised to 1.
    if (slope.SignedBits() < kOne.SignedBits())
        return kOne;
    if (slope.SignedBits() > kTen.SignedBits())
        return kTen;
    return slope;
}

void EnvelopeModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    const int32_t type = inRecord.Word(kTypeParameter);
    WriteParameterRows(kEnvelopeWords, inRecord, ioBlock);
    for (const TimeRow& row : kTimeRows)
        ioBlock.SetSingle(row.mWord, RowTime(row, type, inRecord.Word(row.mParameter)));
    ioBlock.SetSingle(kPreDecayLevelWord,
                      PreDecayLevel(type, ScaleParameterValue(inRecord.Word(kPreDecayLevelParameter))));
    ioBlock.SetSingle(kPreDecayTimeWord,
                      PreDecayTime(type, ScaleParameterValue(inRecord.Word(kPreDecayTimeParameter))));
    // Has to come last, as the rows above would otherwise overwrite the slopes and delay it sets.
    ApplyChunkVersion(inRecord.ChunkVersion(), ioBlock);
}

void EnvelopeParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                            ModuleDspBlock ioBlock)
{
    // A matching row has done the whole job; what remains below are the parameters whose result
    // depends on the type.
    if (ConvertParameterRow(kEnvelopeWords, inValue, inParameterIndex, ioResult, ioBlock))
        return;
    // A change of type reaches the scaled words only when they change next.
    const int32_t type = static_cast<int32_t>(ioBlock.Word(kTypeWord));
    for (const TimeRow& row : kTimeRows) {
        if (row.mParameter == inParameterIndex) {
            ioBlock.SetSingle(row.mWord, RowTime(row, type, inValue));
            ReportWithDisplay(row.mWord, kUnitTime, ioResult, ioBlock);
            return;
        }
    }
    if (inParameterIndex == kPreDecayLevelParameter) {
        ioBlock.SetSingle(kPreDecayLevelWord, PreDecayLevel(type, ScaleParameterValue(inValue)));
        ReportWithDisplay(kPreDecayLevelWord, kUnitLevel, ioResult, ioBlock);
    } else if (inParameterIndex == kPreDecayTimeParameter) {
        ioBlock.SetSingle(kPreDecayTimeWord, PreDecayTime(type, ScaleParameterValue(inValue)));
        // The unit follows the type just as the value does: type 2 shows a level, the others a
        // time.
        ReportWithDisplay(kPreDecayTimeWord, type == kBipolarType ? kUnitLevel : kUnitTime, ioResult, ioBlock);
    }
}

}  // namespace ParametersHelpers
}  // namespace UC
