// Conversions of the filter: 4 Filter.
#pragma once

#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace ParametersHelpers {

// The weights of the filter's stage outputs; block word 27 holds the index of the chosen record.
constexpr int32_t kFilterMixWeights = 5;
constexpr int32_t kFilterMixRecordCount = 8;
struct FilterMixRecord
{
    SoftSingle mWeights[kFilterMixWeights];
};
extern const FilterMixRecord kFilterMixRecords[kFilterMixRecordCount];

// The frequency in Hz shown for block word 3, by model and type; false (and no value) where none is shown.
bool FilterFrequencyHz(const ModuleDspBlock& inBlock, SoftSingle& outDisplay);
// The resonance figure shown for block word 4; writes the model's words 9 and 25 on the way.
bool FilterResonanceDisplay(ModuleDspBlock ioBlock, SoftSingle& outDisplay);
// Word 25 for models 1 and 7 (types 0, 1, 4); every other model keeps it.
void FilterModelWord25(ModuleDspBlock ioBlock);
// The mixing record of the model, type and subtype into word 27; model 3 forces type 1.
void FilterMixReference(ModuleDspBlock ioBlock);
// 0.2 x u + 0.9.
SoftSingle FilterFineTuneWord(SoftSingle inUnit);

void FilterModuleToDsp(const ConversionRecord& inRecord, ModuleDspBlock ioBlock,
                       const ModuleToDspConversionTable& inTable);
void FilterParameterToDsp(int16_t inValue, int32_t inParameterIndex, ParameterToDspResult& ioResult,
                          ModuleDspBlock ioBlock);

inline constexpr ConversionRow kFilterConversions[] = {
    {KIND_FILTER, &FilterModuleToDsp, &FilterParameterToDsp},
};

}  // namespace ParametersHelpers
}  // namespace UC
