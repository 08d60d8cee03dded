// The multi-model filter's block (kind 4): controls, per-model constants, the mixing record and the shown values.
#include "ZantrelLibAudioV2/Common/ParametersHelpers/FilterConversions.h"

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ConversionCurves.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParameterFields.h"

namespace UC {
namespace ParametersHelpers {
namespace {

// Turns the filter's stored parameters into words of its DSP block and, when one parameter is
// edited, also into the value and unit to show. The helpers take model, type and subtype from the
// block itself, so those words must be stored before a helper runs. FilterModuleToDsp fills the
// controls first and derives the mixing record and word 25 afterwards. FilterParameterToDsp
// changes one control and depends on the rest of the block from earlier conversions: a notch edit,
// for example, reads the stored frequency, model and type. The constant tables supply the
// frequency curves, resonance figures and mixing weights.
constexpr SoftSingle S(uint32_t inBits) { return SoftSingle::FromBits(inBits); }

constexpr int32_t kModelWord = 2;
constexpr int32_t kFrequencyWord = 3;
constexpr int32_t kResonanceWord = 4;
constexpr int32_t kFineTuneWord = 5;
constexpr int32_t kNotchWord = 6;
constexpr int32_t kTypeWord = 7;
constexpr int32_t kSubtypeWord = 8;
constexpr int32_t kResonanceScaleWord = 9;
constexpr int32_t kModelConstantWord = 25;
constexpr int32_t kMixWord = 27;

// Positions in the stored record, which differ from the block's word numbers: the frequency is
// parameter 7 but word 3, and the type is parameter 11 but word 7.
constexpr int32_t kModelParameter = 5;
constexpr int32_t kFrequencyParameter = 7;
constexpr int32_t kResonanceParameter = 8;
constexpr int32_t kFineTuneParameter = 9;
constexpr int32_t kNotchParameter = 10;
constexpr int32_t kTypeParameter = 11;
constexpr int32_t kSubtypeParameter = 12;

constexpr int32_t kUnitSelector = 8;
constexpr int32_t kFilterUnitHz = 15;
constexpr int32_t kUnitResonance = 4;
constexpr int32_t kUnitFineTune = 20;

constexpr int32_t kSubtypeModel = 2;     // type and subtype choose among four records
constexpr int32_t kSingleTypeModel = 3;  // always type 1
constexpr int32_t kLastTypedRecord = 6;  // types 0..6 choose their own record, type 7 the first

constexpr SoftSingle kOne = S(0x3F800000);
constexpr SoftSingle kHalf = S(0x3F000000);
constexpr SoftSingle kTwo = S(0x40000000);
constexpr SoftSingle kFineTuneSpan = S(0x3E4CCCCD);  // 0.2
constexpr SoftSingle kFineTuneBase = S(0x3F666666);  // 0.9
constexpr SoftSingle kNotchSpread = S(0x3F19999A);   // 0.6
constexpr SoftSingle kExpFrequencyBase = S(0x40A00000);   // 5.0 Hz
constexpr SoftSingle kExpFrequencySteps = S(0x42A40000);  // 82.0
constexpr SoftSingle kExpFrequencyStep = S(0x3D143D3B);   // 0.036191206

// Frequency curve in Hz for the models that FilterFrequencyHz does not name, which are those other
// than 2, 3 and 7.
constexpr SoftSingle kF11[] = {
    S(0x4104CCCD),  // 8.3
    S(0x410CCCCD),  // 8.8
    S(0x41780000),  // 15.5
    S(0x42186666),  // 38.1
    S(0x4298CCCD),  // 76.4
    S(0x4363199A),  // 227.1
    S(0x43EB0CCD),  // 470.1
    S(0x449FC000),  // 1278
    S(0x453E0000),  // 3040
    S(0x461C8400),  // 10017
    S(0x46855C00),  // 17070
};

// Frequency curve of model 2 and the source of kF13b. Its last two points are equal, so
// interpolating between them stays at 16050 Hz.
constexpr SoftSingle kF13[] = {
    S(0x415E6666),  // 13.9
    S(0x421C147B),  // 39.02
    S(0x4278CCCD),  // 62.2
    S(0x42FA0000),  // 125
    S(0x436B0000),  // 235
    S(0x43E18000),  // 451
    S(0x444B8000),  // 814
    S(0x44E10000),  // 1800
    S(0x454BB8F2),  // 3259.559
    S(0x45C9C000),  // 6456
    S(0x463E6B65),  // 12186.849
    S(0x467AC800),  // 16050
    S(0x467AC800),  // 16050
};

// Frequency curve of model 3, reaching 30000 Hz where kF11 ends at 17070 Hz.
constexpr SoftSingle kF11b[] = {
    S(0x41A00000),  // 20
    S(0x42480000),  // 50
    S(0x42B60000),  // 91
    S(0x43350000),  // 181
    S(0x43CE8000),  // 413
    S(0x44654000),  // 917
    S(0x44FA0000),  // 2000
    S(0x457A0000),  // 4000
    S(0x45F3C000),  // 7800
    S(0x466A6000),  // 15000
    S(0x46EA6000),  // 30000
};

// F13 with its last point raised to 23050 Hz.
constexpr int kF13Points = sizeof kF13 / sizeof kF13[0];
// Wraps the array because a C++ function cannot return a bare array, and WithLastPoint has to
// return a whole table.
struct F13Points
{
    SoftSingle mPoints[kF13Points];
};

// Builds the changed copy at compile time. The parameter type fixes the array length, so a table
// with another number of points does not compile.
constexpr F13Points WithLastPoint(const SoftSingle (&inTable)[kF13Points], SoftSingle inLast)
{
    F13Points points = {};
    // Stops one short of the end, because the last point comes from inLast.
    for (int i = 0; i < kF13Points - 1; ++i)
        points.mPoints[i] = inTable[i];
    points.mPoints[kF13Points - 1] = inLast;
    return points;
}

// Used by model 7 with types 0 and 1. The final stretch climbs from 16050 to 23050 Hz, where kF13
// stays level, and a change to the other points of kF13 carries over to here.
constexpr F13Points kF13b = WithLastPoint(kF13, S(0x46B41400));

// Frequency curve of model 7 with type 6, which has just seven points and ends at 2914 Hz.
constexpr SoftSingle kF7[] = {
    S(0x40400000),  // 3
    S(0x43653127),  // 229.192
    S(0x442E0F50),  // 696.23926
    S(0x449DE000),  // 1263
    S(0x44D4A000),  // 1701
    S(0x451E1000),  // 2529
    S(0x45362000),  // 2914
};

// The resonance figure: the resonance times a factor, or a fixed figure.
enum class Shown : uint8_t
{
    kTimesResonance,
    kFixed,
};

struct ResonanceFigure
{
    Shown mShown;
    // A factor for kTimesResonance, or the shown figure itself for kFixed.
    SoftSingle mValue;
};

// Word 9, word 25 (unless kept) and the figure for type 0, type 1 and the other types.
struct ResonanceRow
{
    int32_t mModel;
    SoftSingle mScale;
    // When true, FilterResonanceDisplay leaves word 25 alone and mConstant has no effect.
    bool mKeepsConstant;
    SoftSingle mConstant;
    ResonanceFigure mFigures[3];
};

// Rows are found by mModel, not by position, so their order is free. With model 0, type 1 and a
// resonance of 0.5, the factor 3.3 gives a shown figure of 1.65, while word 9 becomes 0.5 and word
// 25 becomes 0.01.
constexpr ResonanceRow kResonanceRows[] = {
    {0, S(0x3F000000), false, S(0x3C23D70A),  // 0.5, 0.01
     {{Shown::kTimesResonance, S(0x4039999A)}, {Shown::kTimesResonance, S(0x40533333)},
      {Shown::kTimesResonance, S(0x404CCCCD)}}},  // 2.9, 3.3, 3.2
    {1, S(0x3FD9999A), false, S(0x3CA3D70A),  // 1.7, 0.02
     {{Shown::kTimesResonance, S(0x3FA66666)}, {Shown::kTimesResonance, S(0x400CCCCD)},
      {Shown::kTimesResonance, S(0x400CCCCD)}}},  // 1.3, 2.2, 2.2
    {2, S(0x3FCCCCCD), false, S(0x3D23D70A),  // 1.6, 0.04; a subtype beside a type other than 0 is handled apart
     {{Shown::kTimesResonance, S(0x3FE66666)}, {Shown::kTimesResonance, S(0x3F800000)},
      {Shown::kTimesResonance, S(0x3F800000)}}},  // 1.8, 1.0, 1.0
    {3, S(0x3F4CCCCD), false, S(0xBE4CCCCD),  // 0.8, -0.2
     {{Shown::kTimesResonance, S(0x4039999A)}, {Shown::kTimesResonance, S(0x4039999A)},
      {Shown::kTimesResonance, S(0x4039999A)}}},  // 2.9
    {7, S(0x3F000000), true, S(0x00000000),  // 0.5, word 25 kept
     {{Shown::kTimesResonance, S(0x40000000)}, {Shown::kTimesResonance, S(0x40000000)},
      {Shown::kFixed, S(0x3C23D70A)}}},  // 2.0, 2.0, a fixed 0.01
};

// Every model without a row of its own.
constexpr ResonanceRow kOtherModelResonance = {
    -1, S(0x3F800000), false, S(0x3C23D70A),  // 1.0, 0.01
    {{Shown::kFixed, S(0x00000000)}, {Shown::kFixed, S(0x00000000)}, {Shown::kFixed, S(0x00000000)}}};

// Reads the word as signed, so one with its top bit set comes back negative and fails the range
// test on the type in FilterMixReference.
int32_t WordAsInt(const ModuleDspBlock& inBlock, int32_t inWord)
{
    return static_cast<int32_t>(inBlock.Word(inWord));
}

// Falls back to kOtherModelResonance when no row matches, so callers get a usable row for an
// unknown model too. The reference points to a constant and stays valid.
const ResonanceRow& ResonanceRowOf(int32_t inModel)
{
    for (const ResonanceRow& row : kResonanceRows)
        if (row.mModel == inModel)
            return row;
    return kOtherModelResonance;
}

// Picks the curve by type. Types 2, 3, 5 and those outside 0 to 6 return false and leave
// outDisplay as it was, so a caller must test the result or accept the old value.
bool Model7FrequencyHz(SoftSingle inFrequency, int32_t inType, SoftSingle& outDisplay)
{
    switch (inType) {
    case 0:
    case 1:
        outDisplay = InterpolateTable(inFrequency, kF13b.mPoints);
        return true;
    case 4:
        // This type has a formula instead of a table: the unit frequency is stretched to 0 to 82
        // steps before the exponential, and 5 Hz scales the result.
        outDisplay = kExpFrequencyBase * FastExp2(kExpFrequencyStep, kExpFrequencySteps * inFrequency);
        return true;
    case 6:
        outDisplay = InterpolateTable(inFrequency, kF7);
        return true;
    default:
        return false;
    }
}

// Stores the index of a record in kFilterMixRecords, not its weights. There is no range check
// here; FilterMixReference passes fixed indices or a type it has already limited to 0 to 6.
void SetMixRecord(ModuleDspBlock ioBlock, int32_t inRecord)
{
    ioBlock.SetWord(kMixWord, static_cast<uint32_t>(inRecord));
}

// (1 + 0.6 x ((1 - notch) - 0.5)) x f, every step rounded to nearest.
SoftSingle NotchHz(SoftSingle inFrequencyHz, SoftSingle inNotch)
{
    const SoftSingle offset = SoftSingle::Float32SubNearest(SoftSingle::Float32SubNearest(kOne, inNotch), kHalf);
    const SoftSingle spread = SoftSingle::Float32AddNearest(kOne, SoftSingle::Float32MulNearest(kNotchSpread, offset));
    return SoftSingle::Float32MulNearest(inFrequencyHz, spread);
}

// Shows what the block holds rather than the incoming value, because FilterMixReference may have
// replaced the type in between.
void SetSelectorDisplay(const ModuleDspBlock& inBlock, int32_t inWord, ParameterToDspResult& ioResult)
{
    ioResult.SetDisplay(SoftSingle::FromIntNearest(WordAsInt(inBlock, inWord)), kUnitSelector);
}

}  // namespace

// Word 27 holds a position in this array, so reordering the records changes what the stored
// indices select. The weights of R3 to R7 add up to 0, as in 1 - 4 + 6 - 4 + 1, so equal stage
// outputs cancel there. The header's extern declaration gives the array external linkage; a
// constexpr variable would otherwise be local to this source file.
constexpr FilterMixRecord kFilterMixRecords[kFilterMixRecordCount] = {
    {{S(0x00000000), S(0x00000000), S(0x3F800000), S(0x00000000), S(0x00000000)}},  // R0: 0, 0, 1, 0, 0
    {{S(0x00000000), S(0x00000000), S(0x00000000), S(0x00000000), S(0x3F800000)}},  // R1: 0, 0, 0, 0, 1
    {{S(0x00000000), S(0x40000000), S(0xC0400000), S(0x00000000), S(0x00000000)}},  // R2: 0, 2, -3, 0, 0
    {{S(0x00000000), S(0x00000000), S(0x40800000), S(0xC1000000), S(0x40800000)}},  // R3: 0, 0, 4, -8, 4
    {{S(0x3F800000), S(0xC0000000), S(0x3F800000), S(0x00000000), S(0x00000000)}},  // R4: 1, -2, 1, 0, 0
    {{S(0x3F800000), S(0xC0800000), S(0x40C00000), S(0xC0800000), S(0x3F800000)}},  // R5: 1, -4, 6, -4, 1
    {{S(0x3F800000), S(0xBF800000), S(0x00000000), S(0x00000000), S(0x00000000)}},  // R6: 1, -1, 0, 0, 0
    {{S(0x00000000), S(0x3F800000), S(0xBF800000), S(0x00000000), S(0x00000000)}},  // R7: 0, 1, -1, 0, 0
};

// Reads the frequency, the model and, for model 7, the type from the block, so these words must be
// current. False can come from model 7 alone.
bool FilterFrequencyHz(const ModuleDspBlock& inBlock, SoftSingle& outDisplay)
{
    const SoftSingle frequency = inBlock.Single(kFrequencyWord);
    switch (WordAsInt(inBlock, kModelWord)) {
    case 2:
        outDisplay = InterpolateTable(frequency, kF13);
        return true;
    case 3:
        outDisplay = InterpolateTable(frequency, kF11b);
        return true;
    case 7:
        return Model7FrequencyHz(frequency, WordAsInt(inBlock, kTypeWord), outDisplay);
    default:
        outDisplay = InterpolateTable(frequency, kF11);
        return true;
    }
}

bool FilterResonanceDisplay(ModuleDspBlock ioBlock, SoftSingle& outDisplay)
{
    const int32_t model = WordAsInt(ioBlock, kModelWord);
    const int32_t type = WordAsInt(ioBlock, kTypeWord);
    const ResonanceRow& row = ResonanceRowOf(model);
    ioBlock.SetSingle(kResonanceScaleWord, row.mScale);
    // Model 2 with both a type and a subtype other than 0 shows nothing and keeps word 25.
    if (model == kSubtypeModel && type != 0 && WordAsInt(ioBlock, kSubtypeWord) != 0)
        return false;
    // Model 7 skips this write, so a value set by FilterModelWord25, such as 0.1 for type 0,
    // survives a resonance edit.
    if (!row.mKeepsConstant)
        ioBlock.SetSingle(kModelConstantWord, row.mConstant);
    // Any type other than 0 and 1, a negative one included, uses the third figure, so the index
    // stays inside the array.
    const ResonanceFigure& figure = row.mFigures[type == 0 ? 0 : (type == 1 ? 1 : 2)];
    outDisplay = figure.mShown == Shown::kFixed ? figure.mValue : figure.mValue * ioBlock.Single(kResonanceWord);
    return true;
}

void FilterModelWord25(ModuleDspBlock ioBlock)
{
    const int32_t model = WordAsInt(ioBlock, kModelWord);
    const int32_t type = WordAsInt(ioBlock, kTypeWord);
    if (model == 1)
        ioBlock.SetSingle(kModelConstantWord, S(0x3E4CCCCD));  // 0.2
    else if (model == 7 && (type == 0 || type == 1 || type == 4))
        ioBlock.SetSingle(kModelConstantWord, S(0x3DCCCCCD));  // 0.1
}

// Reads model, type and subtype back from the block, so all three must be stored first. A type
// outside 0 to 7 leaves word 27 unchanged for models other than 2 and 3.
void FilterMixReference(ModuleDspBlock ioBlock)
{
    const int32_t model = WordAsInt(ioBlock, kModelWord);
    const int32_t type = WordAsInt(ioBlock, kTypeWord);
    const int32_t subtype = WordAsInt(ioBlock, kSubtypeWord);
    if (model == kSingleTypeModel) {
        // Overwrites the stored type as well, so later readers of word 7 see 1 whatever was asked
        // for.
        ioBlock.SetWord(kTypeWord, 1);
        SetMixRecord(ioBlock, 1);
    } else if (model == kSubtypeModel) {
        // The type chooses the pair and the subtype the member: type 0 gives record 0 or 1, any
        // other type gives 4 or 5. Type 1 with subtype 0 therefore selects R4.
        if (type == 0)
            SetMixRecord(ioBlock, subtype == 0 ? 0 : 1);
        else
            SetMixRecord(ioBlock, subtype != 0 ? 5 : 4);
    } else if (type >= 0 && type <= kLastTypedRecord) {
        SetMixRecord(ioBlock, type);
    } else if (type == kLastTypedRecord + 1) {
        SetMixRecord(ioBlock, 0);
    }
}

// Maps 0 to 0.9, the centre 0.5 to 1.0 and 1 to 1.1, a range of one tenth either way around 1.
SoftSingle FilterFineTuneWord(SoftSingle inUnit)
{
    return kFineTuneSpan * inUnit + kFineTuneBase;
}

void FilterModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock, const ModuleToDspConversionTable&)
{
    ioBlock.SetWord(kModelWord, IntegerWord(inRecord.Word(kModelParameter)));
    ioBlock.SetSingle(kFrequencyWord, ScaleParameterValue(inRecord.Word(kFrequencyParameter)));
    ioBlock.SetSingle(kResonanceWord, ScaleParameterValue(inRecord.Word(kResonanceParameter)));
    // Holds the plain unit value for the moment; the mapped fine tune replaces it further down.
    ioBlock.SetSingle(kFineTuneWord, ScaleParameterValue(inRecord.Word(kFineTuneParameter)));
    ioBlock.SetSingle(kNotchWord, ScaleParameterValue(inRecord.Word(kNotchParameter)));
    ioBlock.SetWord(kTypeWord, IntegerWord(inRecord.Word(kTypeParameter)));
    ioBlock.SetWord(kSubtypeWord, IntegerWord(inRecord.Word(kSubtypeParameter)));
    // Needs the model, type and subtype words written above, and may itself change the type.
    FilterMixReference(ioBlock);
    // Must run exactly once per conversion, since it reads the word it overwrites: a second pass
    // would map the result again, turning 1.0 into 1.1.
    ioBlock.SetSingle(kFineTuneWord, FilterFineTuneWord(ioBlock.Single(kFineTuneWord)));
    FilterModelWord25(ioBlock);
}

// Each case stores the new word before calling the helpers that read it. An index without a case
// leaves block and result untouched.
void FilterParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                          ModuleDspBlock ioBlock)
{
    const SoftSingle unit = ScaleParameterValue(inValue);
    switch (inParameterIndex) {
    case kModelParameter:
        ioBlock.SetWord(kModelWord, IntegerWord(inValue));
        // Runs before the reports so that word 25 goes out with its new value. Models that
        // FilterModelWord25 does not handle report the content already there.
        FilterModelWord25(ioBlock);
        ioResult.ReportWord(ioBlock, kModelWord);
        ioResult.ReportWord(ioBlock, kModelConstantWord);
        ioResult.SetDisplay(SoftSingle::FromInt(inValue), kUnitSelector);
        break;
    case kFrequencyParameter:
        ioBlock.SetSingle(kFrequencyWord, unit);
        ioResult.ReportWord(ioBlock, kFrequencyWord);
        // The result is ignored: where no frequency is defined, mDisplayValue keeps its earlier
        // content while the unit is still set to Hz.
        FilterFrequencyHz(ioBlock, ioResult.mDisplayValue);
        ioResult.mUnit = kFilterUnitHz;
        break;
    case kResonanceParameter:
        ioBlock.SetSingle(kResonanceWord, unit);
        ioResult.ReportWord(ioBlock, kResonanceWord);
        FilterResonanceDisplay(ioBlock, ioResult.mDisplayValue);
        ioResult.mUnit = kUnitResonance;
        break;
    case kFineTuneParameter:
        ioBlock.SetSingle(kFineTuneWord, FilterFineTuneWord(unit));
        ioResult.ReportWord(ioBlock, kFineTuneWord);
        // The display runs from -1 to 1 while the word runs from 0.9 to 1.1: a unit value of 0.75
        // is sent as 1.05 and shown as 0.5.
        ioResult.SetDisplay((unit - kHalf) * kTwo, kUnitFineTune);
        break;
    case kNotchParameter: {
        ioBlock.SetSingle(kNotchWord, unit);
        ioResult.ReportWord(ioBlock, kNotchWord);
        SoftSingle frequencyHz;
        // The notch is shown as a frequency relative to the filter's own, so without a filter
        // frequency the display value is left alone.
        if (FilterFrequencyHz(ioBlock, frequencyHz))
            ioResult.mDisplayValue = NotchHz(frequencyHz, ioBlock.Single(kNotchWord));
        ioResult.mUnit = kFilterUnitHz;
        break;
    }
    case kTypeParameter:
        ioBlock.SetWord(kTypeWord, IntegerWord(inValue));
        // Comes before the report and the display, so with model 3 both give type 1 even if
        // another type was requested.
        FilterMixReference(ioBlock);
        ioResult.ReportWord(ioBlock, kTypeWord);
        SetSelectorDisplay(ioBlock, kTypeWord, ioResult);
        break;
    case kSubtypeParameter:
        ioBlock.SetWord(kSubtypeWord, IntegerWord(inValue));
        FilterMixReference(ioBlock);
        ioResult.ReportWord(ioBlock, kSubtypeWord);
        // The type is reported along with the subtype because FilterMixReference may have forced
        // it to 1.
        ioResult.ReportWord(ioBlock, kTypeWord);
        SetSelectorDisplay(ioBlock, kSubtypeWord, ioResult);
        break;
    default:
        break;
    }
}

}  // namespace ParametersHelpers
}  // namespace UC
