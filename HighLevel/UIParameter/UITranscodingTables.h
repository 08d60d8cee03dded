// The range, transcoding and value-text tables of the parameters, and the synth types' allowed values.
#pragma once

#include <cstdint>

#include "HighLevel/UIParameter/ParameterValue.h"

namespace UC {

// One row of the value-text tables.
struct UIParameterDisplayEntry
{
    int32_t mModuleKind;  // in the system table the settings kind
    int32_t mParameterIndex;
    int32_t mDisplayStatus;  // 0 texts, 1 integer, 2 physical value
    const char* const* mTexts;
    int32_t mTextCount;
};

// The first matching row gives the range and, outside the system target, the transcoding array;
// false with 0..0 and no array when no row matches.
bool LookupParameterRange(int32_t inTarget, int32_t inModuleKind, int32_t inVariant, int32_t inParameterIndex,
                          int16_t* outMin, int16_t* outMax, const int16_t** outElements, int16_t* outSize);
// The display status of a parameter (2 when no row matches), with its texts for status 0.
int32_t LookupValueTextTable(int32_t inTarget, int32_t inModuleKind, int32_t inParameterIndex, int32_t inVariant,
                             const char* const** outTexts, int32_t* outCount);

// The range and value lists of the synth types, for the synth diagram.
int16_t ClampToSynthTypeRange(int16_t inValue, int32_t inSynthType);
int16_t SnapToSynthTypeValues(int16_t inValue, int32_t inSynthType);
int16_t SnapToSynthTypeValues2(int16_t inValue, int32_t inSynthType);

// The rows themselves, for the checks of their counts.
int32_t GetProgramRangeRowCount();
int32_t GetSystemRangeRowCount();
int32_t GetProgramDisplayRowCount();
int32_t GetSystemDisplayRowCount();

}  // namespace UC
