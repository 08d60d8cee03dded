// The keyboard-follow block: slide time and coefficient, trigger state and the four outputs' note ranges and slopes.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ControllerConversions.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

using namespace ParameterFields;

// Converts the slide setting and the four keyboard-follow outputs into DSP block words, either for
// a whole stored record or for one edited parameter. The slide becomes a time and a glide
// coefficient; each output packs its notes and switches into one control word, followed by two
// slope words. Whole-record conversion picks the parameter spacing from the chunk version, while a
// single edit assumes the current spacing. Editing a high slope reads the mode bit from the block,
// so the output's control word must already be filled in.
constexpr int32_t kTrigStateParameter = 5;
constexpr int32_t kSlideParameter = 7;
constexpr int32_t kSlideWord = 2;
constexpr int32_t kCoefficientWord = 3;
constexpr int32_t kTrigStateWord = 4;

constexpr int32_t kOutputCount = 4;
constexpr int32_t kFirstOutputParameter = 8;
constexpr int32_t kOutputStride = 7;
constexpr int32_t kOldOutputStride = 5;  // chunk version 3 and below: no loslope, no mode
constexpr uint8_t kLastOldChunkVersion = 3;
constexpr int32_t kFirstOutputWord = 5;
constexpr int32_t kOutputWordStride = 3;

// Offsets inside an output, of its parameters and of its three words.
constexpr int32_t kHiSlope = 3;
constexpr int32_t kLoSlope = 5;
constexpr int32_t kModeBit = 25;
constexpr int32_t kControlWord = 0;
constexpr int32_t kHiSlopeWord = 1;
constexpr int32_t kLoSlopeWord = 2;

constexpr int32_t kUnitSlide = 5;
constexpr int32_t kUnitSlope = 4;
constexpr int32_t kUnitOutput = 14;

// Factor of the cubic term in KeyboardGlide's series.
constexpr SoftSingle kOneSixth = SoftSingle::FromBits(0x3E2AAAAB);

// The fields of an output's control word; bits 26..31 keep their content. Mode comes last: old records have none.
constexpr ParameterRow kOutputFields[] = {
    BitField(0, kControlWord, 0, 8, nullptr, kUnitOutput),         // min note
    BitField(1, kControlWord, 8, 8, nullptr, kUnitOutput),         // max note
    BitField(2, kControlWord, 16, 8, nullptr, kUnitOutput),        // pivot
    BitField(4, kControlWord, 24, 1, nullptr, kUnitOutput),        // enable bend
    BitField(6, kControlWord, kModeBit, 1, nullptr, kUnitOutput),  // mode
};
constexpr size_t kNoteFieldCount = 3;
constexpr size_t kBendRow = 3;
constexpr size_t kModeRow = 4;

// Gives the first parameter and first word of an output. Output 1 starts at parameter 15 in a
// current record and at 13 in an old one, but at word 8 in both cases, since only the parameter
// spacing depends on the version.
GroupBase OutputBase(int32_t inOutput, int32_t inStride)
{
    return {kFirstOutputParameter + inStride * inOutput, kFirstOutputWord + kOutputWordStride * inOutput};
}

// Sent for a slope changed alone: 2u - 1, the subtraction to nearest.
SoftSingle Bipolar(SoftSingle inUnit)
{
    return SoftSingle::Float32SubNearest(kTwo * inUnit, kOne);
}

// Expects the unit value, not a time. The coefficient is computed from the curve's result, so the
// two words always change together.
void WriteSlide(ModuleDspBlock ioBlock, SoftSingle inUnitValue)
{
    const SoftSingle slide = TimeCurvePow2(inUnitValue);
    ioBlock.SetSingle(kSlideWord, slide);
    ioBlock.SetSingle(kCoefficientWord, KeyboardGlide(slide));
}

void WriteOutput(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, int32_t inOutput, bool inOldRecord)
{
    const GroupBase base = OutputBase(inOutput, inOldRecord ? kOldOutputStride : kOutputStride);
    const int32_t controlWord = base.mWord + kControlWord;
    WriteParameterRows(kOutputFields, kNoteFieldCount, inRecord, ioBlock, base);
    // Stored as a plain unit value; the bipolar form is made only when a slope is edited alone.
    ioBlock.SetSingle(base.mWord + kHiSlopeWord, ScaleParameterValue(inRecord.Word(base.mParameter + kHiSlope)));
    WriteParameterRows(&kOutputFields[kBendRow], 1, inRecord, ioBlock, base);
    // With the old spacing, offsets 5 and 6 would land in the next output: for output 0, offset 5
    // is parameter 13, the minimum note of output 1. Fixed values are written instead, with the
    // mode bit set and the low slope at 0.
    if (inOldRecord) {
        ioBlock.SetBits(controlWord, kModeBit, 1, 1);
        ioBlock.SetSingle(base.mWord + kLoSlopeWord, kZero);
    } else {
        WriteParameterRows(&kOutputFields[kModeRow], 1, inRecord, ioBlock, base);
        ioBlock.SetSingle(base.mWord + kLoSlopeWord, ScaleParameterValue(inRecord.Word(base.mParameter + kLoSlope)));
    }
}

// A slope keeps its unit value in the block; what is sent and shown may be its bipolar form.
void ConvertSlope(int16_t inValue, int32_t inWord, bool inBipolar, ParameterToDspResult& ioResult,
                  ModuleDspBlock ioBlock)
{
    const SoftSingle unit = ScaleParameterValue(inValue);
    ioBlock.SetSingle(inWord, unit);
    const SoftSingle sent = inBipolar ? Bipolar(unit) : unit;
    // Reports the computed bits instead of the block word, because the block keeps the unit value.
    // A bipolar slope at 0.75 stays 0.75 in the block and is sent and shown as 0.5.
    ioResult.Report(inWord, sent.Bits());
    ioResult.SetDisplay(sent, kUnitSlope);
}

void ConvertOutput(int16_t inValue, int32_t inOutput, int32_t inOffset, ParameterToDspResult& ioResult,
                   ModuleDspBlock ioBlock)
{
    const GroupBase base = OutputBase(inOutput, kOutputStride);
    if (inOffset == kHiSlope) {
        // The mode bit decides the form of the high slope: bipolar when set, the unit value when
        // clear. The low slope is always bipolar.
        const bool modeSet = ioBlock.Bits(base.mWord + kControlWord, kModeBit, 1) != 0;
        ConvertSlope(inValue, base.mWord + kHiSlopeWord, modeSet, ioResult, ioBlock);
    } else if (inOffset == kLoSlope) {
        ConvertSlope(inValue, base.mWord + kLoSlopeWord, true, ioResult, ioBlock);
    } else {
        ConvertParameterRow(kOutputFields, inValue, base.mParameter + inOffset, ioResult, ioBlock, base);
    }
}

}  // namespace

// Approximates 1 - exp(-1 / time) with the exponential series up to the cubic term. A time of 10
// gives a = -0.1 and a result of about 0.09517, against 0.09516 exactly.
SoftSingle KeyboardGlide(SoftSingle inSlideMs)
{
    // Masking the sign bit catches negative zero as well as zero, which avoids dividing by zero;
    // the coefficient is then 1.
    if ((inSlideMs.Bits() & 0x7FFFFFFFu) == 0)
        return kOne;
    const SoftSingle a = SoftSingle::FromBits(0xBF800000) / inSlideMs;  // -1 / time
    return kOne - (kOne + a * (kOne + a * (kHalf + a * kOneSixth)));
}

void KeyboardModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    const SoftSingle slideUnit = ScaleParameterValue(inRecord.Word(kSlideParameter));
    ioBlock.SetSingle(kSlideWord, slideUnit);
    const bool oldRecord = inRecord.ChunkVersion() <= kLastOldChunkVersion;
    for (int32_t output = 0; output < kOutputCount; ++output)
        WriteOutput(inRecord, ioBlock, output, oldRecord);
    // Replaces the unit value parked in word 2 with the time made from it. A second call on the
    // same word would put a time through the curve.
    WriteSlide(ioBlock, ioBlock.Single(kSlideWord));
}

void KeyboardParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                            ModuleDspBlock ioBlock)
{
    int32_t output = 0;
    int32_t offset = 0;
    if (inParameterIndex == kTrigStateParameter) {
        ioBlock.SetSingle(kTrigStateWord, ScaleParameterValue(inValue));
    } else if (inParameterIndex == kSlideParameter) {
        WriteSlide(ioBlock, ScaleParameterValue(inValue));
        ioResult.ReportWord(ioBlock, kSlideWord);
        // Shows the unit value of the control, whereas the word reported above is the time from
        // the curve.
        ioResult.SetDisplay(ScaleParameterValue(inValue), kUnitSlide);
    } else if (SplitGroups(inParameterIndex, kFirstOutputParameter, kOutputStride, kOutputCount, output, offset)) {
        ConvertOutput(inValue, output, offset, ioResult, ioBlock);
    }
}

}  // namespace ParametersHelpers
}  // namespace UC
