// Lookups over the generated module tables.
#include "Generated/KALVEX/ModulesConf.h"

#include <algorithm>
#include <array>
#include <vector>

#include "Generated/KALVEX/ModuleConnectionLists.h"
#include "Generated/KALVEX/ModuleIdTable.h"
#include "Generated/KALVEX/ModuleKindTable.h"
#include "Generated/KALVEX/ModulesConfTables.h"
#include "LowLevel/ReportAssert.h"
#include "HighLevel/Template/Template.h"
#include "ZantrelLibAudioV2/Common/ParametersHelpers/ParametersHelpers.h"

namespace UC {
namespace {

constexpr ModuleKind kLastKindWithOutputNames = KIND_WURVEL;
constexpr const char* kNoName = nullptr;
constexpr int32_t kParameterFlagsPerKind = 200;

// The parameter flags: a word is offered for assignment when its kind's one-parameter conversion
// writes a DSP word for it. Worked out once by running each conversion on a scratch block.
class ParameterFlagTable
{
public:
    ParameterFlagTable()
    {
        for (ModuleKind kind = 0; kind < MAX_MODULE_KIND; ++kind) {
            for (int32_t word = 0; word < kParameterFlagsPerKind; ++word) {
                mFlags[kind][word] = WritesDspWord(kind, word + 3) ? 1 : 0;
            }
        }
    }
    uint8_t Flag(ModuleKind inKind, int32_t inWord) const { return mFlags[inKind][inWord - 3]; }

private:
    static bool WritesDspWord(ModuleKind inKind, int32_t inWord)
    {
        if (!ParametersHelpers::HasConversion(inKind)) {
            return false;
        }
        // A kind whose block lives inside another's (an effect in its slot) or that the table does not
        // size is probed on a block as large as the largest.
        int32_t bytes = ModulesConf::GetModuleBlockSize(inKind);
        if (bytes <= 0) {
            bytes = LargestBlockSize();
        }
        for (int16_t value : kProbeValues) {
            std::vector<uint8_t> scratch(static_cast<size_t>(bytes), 0);
            // The descriptor of a module of program slot 1, as some conversions read it.
            scratch[kDescriptorKindByte] = static_cast<uint8_t>(inKind);
            scratch[kDescriptorTargetByte] = 1;
            ParametersHelpers::ParameterToDspResult result;
            ParametersHelpers::ParameterToDsp(inKind, value, inWord, result, ModuleDspBlock(scratch.data(), bytes));
            if (result.Count() > 0) {
                return true;
            }
        }
        return false;
    }

    static int32_t LargestBlockSize()
    {
        int32_t largest = 0;
        for (ModuleKind kind = 0; kind < MAX_MODULE_KIND; ++kind) {
            largest = std::max(largest, ModulesConf::GetModuleBlockSize(kind));
        }
        return largest;
    }

    static constexpr int16_t kProbeValues[] = {0, 1, 8128, 16256};
    static constexpr size_t kDescriptorKindByte = 2;
    static constexpr size_t kDescriptorTargetByte = 7;
    uint8_t mFlags[MAX_MODULE_KIND][kParameterFlagsPerKind] = {};
};

const ParameterFlagTable& ParameterFlags()
{
    static const ParameterFlagTable sTable;
    return sTable;
}

const ModuleKindRow* KindRow(ModuleKind inKind)
{
    return IsModuleKind(inKind) ? &kModuleKindTable[inKind] : nullptr;
}

const ModuleIdRow* IdRow(int32_t inModuleId)
{
    return (inModuleId >= 0 && inModuleId < MAX_MODULE_ID) ? &kModuleIdTable[inModuleId] : nullptr;
}

// A field of a table row, or inNone where there is no row.
template <typename Row, typename Field>
Field FieldOf(const Row* inRow, Field Row::*inField, Field inNone)
{
    return inRow != nullptr ? inRow->*inField : inNone;
}

const char* PortName(const char* const* inNames, int32_t inCount, int32_t inPort)
{
    return (inPort >= 0 && inPort < inCount) ? inNames[inPort] : nullptr;
}

// Whether a port appears in any of the lists that inGetList gives for the kind, level and synth type.
template <typename GetList>
int32_t ListsHold(GetList inGetList, int32_t inListCount, ModuleKind inKind, int32_t inLevel, int32_t inSynthType,
                  int32_t inPort)
{
    for (int32_t list = 0; list < inListCount; ++list) {
        const ModulePortList ports = inGetList(inKind, inLevel, inSynthType, list);
        for (int32_t i = 0; i < ports.mCount; ++i) {
            if (ports.mEntries[i].mPort == inPort) {
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace

const char* ModulesConf::GetModuleKindName(ModuleKind inKind)
{
    return FieldOf(KindRow(inKind), &ModuleKindRow::mLongName, kNoName);
}

const char* ModulesConf::GetModuleKindShortName(ModuleKind inKind)
{
    return FieldOf(KindRow(inKind), &ModuleKindRow::mShortName, kNoName);
}

const char* ModulesConf::GetModuleKindTraceTag(ModuleKind inKind)
{
    return FieldOf(KindRow(inKind), &ModuleKindRow::mTraceTag, kNoName);
}

const char* ModulesConf::GetModuleName(int32_t inModuleId)
{
    return FieldOf(IdRow(inModuleId), &ModuleIdRow::mLongName, kNoName);
}

const char* ModulesConf::GetModuleShortName(int32_t inModuleId)
{
    return FieldOf(IdRow(inModuleId), &ModuleIdRow::mShortName, kNoName);
}

ModuleKind ModulesConf::GetModuleKind(int32_t inModuleId)
{
    return FieldOf(IdRow(inModuleId), &ModuleIdRow::mKind, ModuleKind{-1});
}

int32_t ModulesConf::GetModuleLevel(int32_t inModuleId)
{
    return FieldOf(IdRow(inModuleId), &ModuleIdRow::mLevel, int32_t{-1});
}

int32_t ModulesConf::GetModuleInstance(int32_t inModuleId)
{
    return FieldOf(IdRow(inModuleId), &ModuleIdRow::mInstance, int32_t{-1});
}

const char* ModulesConf::GetInputName(ModuleKind inKind, int32_t inPort)
{
    if (!IsModuleKind(inKind)) {
        return nullptr;
    }
    const ModulePortNames& names = kModulePortNames[inKind];
    return PortName(names.mInputs, names.mInputCount, inPort);
}

const char* ModulesConf::GetOutputName(ModuleKind inKind, int32_t inPort)
{
    if (!IsModuleKind(inKind) || inKind > kLastKindWithOutputNames) {
        return nullptr;
    }
    const ModulePortNames& names = kModulePortNames[inKind];
    return PortName(names.mOutputs, names.mOutputCount, inPort);
}

const char* ModulesConf::GetParameterName(ModuleKind inKind, int32_t inWord)
{
    return FindModuleParameterName(inKind, inWord);
}

uint8_t ModulesConf::GetParameterFlag(ModuleKind inKind, int32_t inWord)
{
    if (!IsModuleKind(inKind) || inWord < 3 || inWord >= 3 + kParameterFlagsPerKind) {
        return 0;
    }
    return ParameterFlags().Flag(inKind, inWord);
}

int32_t ModulesConf::GetInputType(ModuleKind inKind, int32_t inPort)
{
    return GetModuleInputType(inKind, inPort);
}

int32_t ModulesConf::GetModuleBlockSize(ModuleKind inKind)
{
    return FieldOf(KindRow(inKind), &ModuleKindRow::mBlockBytes, int32_t{0});
}

namespace {

constexpr int32_t kLevelCount = LEVEL_FXMIX + 1;

// The first id of each kind at each level (-1 where none), found at compile time: a load looks
// module ids up by the hundred.
struct FirstIds
{
    int16_t ids[kLevelCount][MAX_MODULE_KIND];
};

constexpr FirstIds MakeFirstIds()
{
    FirstIds first{};
    for (auto& level : first.ids)
        for (int16_t& id : level)
            id = -1;
    for (int32_t id = MAX_MODULE_ID - 1; id >= 0; --id) {
        const ModuleIdRow& row = kModuleIdTable[id];
        if (row.mLevel >= 0 && row.mLevel < kLevelCount && row.mKind >= 0 && row.mKind < MAX_MODULE_KIND)
            first.ids[row.mLevel][row.mKind] = static_cast<int16_t>(id);
    }
    return first;
}

constexpr FirstIds kFirstIds = MakeFirstIds();

// The first id of the kind at the level, or -1.
int32_t FirstIdOf(int32_t inLevel, ModuleKind inKind)
{
    if (inLevel >= 0 && inLevel < kLevelCount && inKind >= 0 && inKind < MAX_MODULE_KIND)
        return kFirstIds.ids[inLevel][inKind];
    for (int32_t first = 0; first < MAX_MODULE_ID; ++first)
        if (kModuleIdTable[first].mKind == inKind && kModuleIdTable[first].mLevel == inLevel)
            return first;
    return -1;
}

}  // namespace

int32_t ModulesConf::GetModuleId(int32_t inLevel, ModuleKind inKind, int32_t inInstance)
{
    const int32_t first = FirstIdOf(inLevel, inKind);
    if (first >= 0) {
        // An instance beyond the kind's ids lands on another module (or off the table); landing on the
        // same kind at another level (voice fake destination 33 is id 70) is no instance of this level either.
        const ModuleIdRow* row = IdRow(first + inInstance);
        return (row != nullptr && row->mKind == inKind && row->mLevel == inLevel) ? first + inInstance : -1;
    }
    return -1;
}

bool ModulesConf::CheckConnectionArguments(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType)
{
    const bool kindOk = UC_ASSERT_TEXT((inModuleKind >= 0) && (inModuleKind < MAX_MODULE_KIND),
                                      "(inModuleKind>=0)&&(inModuleKind<MAX_MODULE_KIND)");
    const bool levelOk = UC_ASSERT_TEXT((inModuleLevel >= 0) && (inModuleLevel < LEVEL_FXMIX),
                                       "(inModuleLevel>=0)&&(inModuleLevel<LEVEL_FXMIX)");
    const bool synthOk = UC_ASSERT_TEXT((inSynthType >= 0) && (inSynthType < MAX_SYNTH_TYPES),
                                       "(inSynthType>=0)&&(inSynthType<MAX_SYNTH_TYPES)");
    return kindOk && levelOk && synthOk;
}

int32_t ModulesConf::CanConnectOutput(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                      int32_t inPort)
{
    if (!CheckConnectionArguments(inModuleKind, inModuleLevel, inSynthType)) {
        return 0;
    }
    return ListsHold(GetModuleOutputList, kModuleOutputType_NUMBER_OF_TYPES, inModuleKind, inModuleLevel, inSynthType,
                     inPort);
}

int32_t ModulesConf::CanConnectInput(ModuleKind inModuleKind, int32_t inModuleLevel, int32_t inSynthType,
                                     int32_t inPort)
{
    if (!CheckConnectionArguments(inModuleKind, inModuleLevel, inSynthType)) {
        return 0;
    }
    return ListsHold(GetModuleInputList, kModuleInputType_NUMBER_OF_TYPES, inModuleKind, inModuleLevel, inSynthType,
                     inPort);
}

}  // namespace UC
