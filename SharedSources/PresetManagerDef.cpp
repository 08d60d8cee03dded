// The preset number ranges: read the full-access flag on every call, so they widen at once.
#include "SharedSources/PresetManagerDef.h"

#include "HighLevel/CGlobalSettings.h"

namespace UC {
namespace {

// Answers questions about preset numbers and supplies the texts shown for them. The range
// functions return inclusive bounds and read one shared atomic flag through this helper, so a
// start and an end fetched in separate calls can disagree if the flag changes between them. While
// the flag is set, the factory ranges end at -1, below their start, and are thus empty, and the
// user ranges begin where the factory ranges did. The name functions check their argument before
// indexing the tables, whereas code that uses the public tables directly must check it itself.
bool FullAccess()
{
    return gFullAccess.load(std::memory_order_relaxed) != 0;
}

}  // namespace

const char* const PresetManagerDef::kSynthTypeNames[_SYNTH_NUMBER_] = {
    "Kalvex", "Wexa 1700", "ZR-46", "Dravik", "Pelk Modular", "Nadrel", "Nadrel QX", "Tovrin 3",
};

// The order is the numbering of the program types. "Other" must stay at index 14,
// kEmptyProgramType, because GetProgramTypeName falls back to it.
const char* const PresetManagerDef::kProgramTypeNames[MAX_PROGRAM_TYPE_NUMBER] = {
    "Ambient", "Arpeggio", "Bass", "Bell", "Brass", "Extern. In", "FX", "Guitar",
    "Keyboard", "Lead", "Pad", "Percussive", "Sequence", "String", "Other",
};

const char* const PresetManagerDef::kSortKeyShortNames[kBrowserSortKeyNumber] = {"SYN", "TYP", "PRO",
                                                                                 "DES", "CPU", "None"};
const char* const PresetManagerDef::kSortKeyLongNames[kBrowserSortKeyNumber] = {"Synth",    "Type", "Project",
                                                                                "Designer", "CPU",  "None"};
const int32_t PresetManagerDef::kDspCostBounds[kDspCostClassNumber] = {40, 75, 500};
const char* const PresetManagerDef::kDspCostNames[kDspCostClassNumber] = {"Light", "Medium", "Heavy"};
const char* const PresetManagerDef::kDspCostRangeLabels[kDspCostClassNumber] = {" < 40", "40 - 75", " > 75"};

int32_t PresetManagerDef::GetFactoryProgramStart() { return 0; }
int32_t PresetManagerDef::GetFactoryProgramEnd() { return FullAccess() ? -1 : 399; }
// Without full access the user range begins right after the factory end, 399 + 1 = 400; the two
// functions must be changed together.
int32_t PresetManagerDef::GetUserProgramStart() { return FullAccess() ? 0 : 400; }
int32_t PresetManagerDef::GetUserProgramEnd() { return 999; }
int32_t PresetManagerDef::GetFactoryMultiStart() { return 1000; }
int32_t PresetManagerDef::GetFactoryMultiEnd() { return FullAccess() ? -1 : 1099; }
// The same pairing for multis: 1100 follows the factory end 1099, and with full access the range
// covers 1000 to 1255, all 256 multis.
int32_t PresetManagerDef::GetUserMultiStart() { return FullAccess() ? 1000 : 1100; }
int32_t PresetManagerDef::GetUserMultiEnd() { return 1255; }
int32_t PresetManagerDef::GetTotalAccessibleProgramNumber() { return 1000; }
int32_t PresetManagerDef::GetTotalAccessibleMultiNumber() { return 256; }
int32_t PresetManagerDef::GetSeqBankNumber() { return 16; }
int32_t PresetManagerDef::GetSeqPerBankNumber() { return 16; }
// With full access the user banks are 0 to 15, otherwise 8 to 15.
int32_t PresetManagerDef::GetUserSeqBankStart() { return FullAccess() ? 0 : 8; }

int32_t PresetManagerDef::GetDspCostClass(int32_t inCost)
{
    // Bounds are inclusive and the last one is not compared, so any higher cost falls into the
    // last class: 40 gives 0, 41 and 75 give 1, 76 and 600 give 2.
    for (int32_t i = 0; i < kDspCostClassNumber - 1; ++i)
        if (inCost <= kDspCostBounds[i])
            return i;
    return kDspCostClassNumber - 1;
}

const char* PresetManagerDef::GetProgramTypeName(int32_t inType)
{
    return kProgramTypeNames[(inType >= 0 && inType < MAX_PROGRAM_TYPE_NUMBER) ? inType : kEmptyProgramType];
}

const char* PresetManagerDef::GetSynthTypeName(uint32_t inSynthType)
{
    // The argument is unsigned, so a negative number converted by the caller becomes a large one
    // and this single comparison catches it.
    return inSynthType < static_cast<uint32_t>(_SYNTH_NUMBER_) ? kSynthTypeNames[inSynthType] : "";
}

}  // namespace UC
