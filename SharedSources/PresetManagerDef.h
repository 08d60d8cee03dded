// The preset numbering shared by both programs: one number space for programs (0..999) and multis
// (1000..1255), the factory and user ranges (widened by full access), and the vocabulary tables of
// the browser and info pages.
#pragma once

#include <cstdint>

namespace UC {

constexpr int32_t MAX_PROGRAM_SIZE = 4000;
constexpr int32_t MAX_MULTI_SIZE = 402;
constexpr int32_t TOTAL_ACCESSIBLE_SEQ_NUMBER = 256;
constexpr int32_t _SYNTH_NUMBER_ = 8;
constexpr int32_t MAX_PROGRAM_TYPE_NUMBER = 15;
constexpr int32_t kEmptyProgramType = 14;
constexpr int32_t kBrowserSortKeyNumber = 6;  // five keys and "None"
constexpr int32_t kDspCostClassNumber = 3;

class PresetManagerDef
{
public:
    static int32_t GetFactoryProgramStart();
    static int32_t GetFactoryProgramEnd();
    static int32_t GetUserProgramStart();
    static int32_t GetUserProgramEnd();
    static int32_t GetFactoryMultiStart();
    static int32_t GetFactoryMultiEnd();
    static int32_t GetUserMultiStart();
    static int32_t GetUserMultiEnd();
    static int32_t GetTotalAccessibleProgramNumber();
    static int32_t GetTotalAccessibleMultiNumber();
    static int32_t GetSeqBankNumber();
    static int32_t GetSeqPerBankNumber();
    static int32_t GetUserSeqBankStart();

    static const char* const kSynthTypeNames[_SYNTH_NUMBER_];
    static const char* const kProgramTypeNames[MAX_PROGRAM_TYPE_NUMBER];
    static const char* const kSortKeyShortNames[kBrowserSortKeyNumber];
    static const char* const kSortKeyLongNames[kBrowserSortKeyNumber];
    static const int32_t kDspCostBounds[kDspCostClassNumber];
    static const char* const kDspCostNames[kDspCostClassNumber];
    static const char* const kDspCostRangeLabels[kDspCostClassNumber];

    // 0 up to 40, 1 up to 75, else 2.
    static int32_t GetDspCostClass(int32_t inCost);
    // The name of a program type 0..14; "Other" for any other value (the type byte is signed).
    static const char* GetProgramTypeName(int32_t inType);
    // The name of a synth type 0..7; an empty text for any other value.
    static const char* GetSynthTypeName(uint32_t inSynthType);
};

}  // namespace UC
