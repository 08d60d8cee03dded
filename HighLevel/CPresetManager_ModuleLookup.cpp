// The preset manager's module lookups: identity of a module id, its DSP block and the storage of a parameter.
#include "Generated/KALVEX/ModulesConf.h"
#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/SequencerMgr.h"
#include "LowLevel/ReportAssert.h"
#include "HighLevel/UIParameter/UIModulesConf.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"

namespace UC {
namespace {

// Turns a target, module id and parameter number into the address of the 16-bit word that holds
// the value, and a module id into its kind, instance, level and DSP block. The target picks the
// storage: the settings store, the top-level records below, the current sequencer or one of the
// program objects. Ids from MAX_MODULE_ID up go to UIModulesConf, lower ones to ModulesConf, while
// an effect slot takes its resolved kind from the program. The statics here are handed out by
// address, not copied, so a write through such a pointer changes the shared value.
constexpr int32_t kEffectParameterShift = 10;  // an effect slot's own words come before the effect's chunk
constexpr int32_t kAudioInputType = 2;
constexpr int32_t kGlobalLevelsWords = 7;     // header and parameters 3..6
constexpr int32_t kKernelSettingsWords = 12;  // header and parameters 3..11

// The constructor argument equals the array index, so a change of TOTAL_SLICE_NUMBER needs this
// list changed with it.
CProgramPreset sPrograms[TOTAL_SLICE_NUMBER] = {CProgramPreset(0), CProgramPreset(1), CProgramPreset(2),
                                                CProgramPreset(3)};
CurrentMultiRecord sCurrentMulti = {};
int16_t sGlobalLevelsRecord[kGlobalLevelsWords] = {};
int16_t sKernelSettingsRecord[kKernelSettingsWords] = {};

// The DSP blocks of the top-level modules that have one, each of its kind's size.
struct TopLevelBlock
{
    int32_t mModuleId;
    int32_t mBytes;
    uint8_t* mData;
};

// A plain byte array may start at any address; alignas(4) puts these blocks on a 4-byte boundary.
alignas(4) uint8_t sAudioInputBlock[8];
alignas(4) uint8_t sZonesBlock[104];
alignas(4) uint8_t sMultiBlock[88];
alignas(4) uint8_t sGlobalLevelsBlock[20];
alignas(4) uint8_t sKernelSettingsBlock[40];

// The search compares ids, so the order is free. A top-level module without an entry has a null
// descriptor of size 0.
const TopLevelBlock kTopLevelBlocks[] = {
    {MODULE_ID_FIRST_TOP, sizeof sAudioInputBlock, sAudioInputBlock},
    {MODULE_ID_ZONES, sizeof sZonesBlock, sZonesBlock},
    {MODULE_ID_MULTI, sizeof sMultiBlock, sMultiBlock},
    {MODULE_ID_GLOBAL_LEVELS, sizeof sGlobalLevelsBlock, sGlobalLevelsBlock},
    {MODULE_ID_KERNEL_SETTINGS, sizeof sKernelSettingsBlock, sKernelSettingsBlock},
};

const TopLevelBlock* FindTopLevelBlock(int32_t inModuleId)
{
    for (const TopLevelBlock& block : kTopLevelBlocks) {
        if (block.mModuleId == inModuleId) {
            return &block;
        }
    }
    return nullptr;
}

bool IsEffectSlot(int32_t inModuleId)
{
    return inModuleId >= MODULE_ID_FIRST_EFFECT &&
           inModuleId < MODULE_ID_FIRST_EFFECT + CProgramPreset::kEffectSlotCount;
}

bool IsRealModule(int32_t inModuleId)
{
    return inModuleId >= 0 && inModuleId < MAX_MODULE_ID;
}

// The parameter number is itself the word index, header included: with 7 words, 6 reaches the last
// one and 7 gives null.
int16_t* WordOf(int16_t* inRecord, int32_t inWords, int32_t inWord)
{
    return (inWord >= 0 && inWord < inWords) ? inRecord + inWord : nullptr;
}

// MODULE_ID_FIRST_TOP has a DSP block but no parameter record, so it ends in the default case with
// null.
int16_t* TopLevelParameter(int32_t inModuleId, int32_t inParameter)
{
    switch (inModuleId) {
    case MODULE_ID_KERNEL_SETTINGS:
        return WordOf(sKernelSettingsRecord, kKernelSettingsWords, inParameter);
    case MODULE_ID_MULTI:
        return WordOf(sCurrentMulti.mMultiChunk, CurrentMultiRecord::kMultiChunkWords, inParameter);
    case MODULE_ID_ZONES:
        return WordOf(sCurrentMulti.mZonesChunk, CurrentMultiRecord::kZonesChunkWords, inParameter);
    case MODULE_ID_GLOBAL_LEVELS:
        return WordOf(sGlobalLevelsRecord, kGlobalLevelsWords, inParameter);
    default:
        return nullptr;
    }
}

// The settings store keeps atomic words of a plain word's size and alignment; the kernel actions reach
// them through the same atomic operations.
static_assert(sizeof(std::atomic<int16_t>) == sizeof(int16_t) && alignof(std::atomic<int16_t>) == alignof(int16_t),
              "a setting is laid out as one 16-bit word");

// For the system target the module id position carries the settings kind. Both indices are checked
// before the store is asked for an address.
int16_t* SystemParameter(int32_t inKind, int32_t inIndex)
{
    if (inKind < 0 || inKind >= kSystemKindNumber || inIndex < 0 || inIndex >= kSystemParameterNumber) {
        return nullptr;
    }
    return reinterpret_cast<int16_t*>(CGlobalSettings::GetSystemParameterAddress(inKind, inIndex));
}

int16_t* SetParameterAddress(int32_t inTarget, int32_t inModuleId, int32_t inParameter)
{
    if (inTarget == SYSEX_TARGET_TOP_LEVEL) {
        return TopLevelParameter(inModuleId, inParameter);
    }
    if (inTarget == SYSEX_TARGET_SYSTEM) {
        return SystemParameter(inModuleId, inParameter);
    }
    // This target is another name for program 1 here only; the connection commands hand their
    // target to GetProgram unchanged.
    if (inTarget == SYSEX_TARGET_FIRST_PROGRAM) {
        inTarget = SYSEX_TARGET_PROGRAM1;
    }
    // The module id plays no part for the sequencer: the parameter alone picks the step value, and
    // without a current instance there is no address.
    if (inTarget == SYSEX_TARGET_SEQUENCER) {
        SequencerMgr* sequencer = SequencerMgr::GetCurrentInstance();
        return sequencer != nullptr ? sequencer->GetStepValue(inParameter) : nullptr;
    }
    CProgramPreset* program = CPresetManager::GetProgram(inTarget);
    return program != nullptr ? program->GetModuleWordPtr(inModuleId, inParameter) : nullptr;
}

}  // namespace

// Despite its name, inSlot is a target number: SYSEX_TARGET_PROGRAM1 gives sPrograms[0], the next
// target sPrograms[1]. Callers with a zero-based slot index must convert it first, and a number
// that is no program target gives null.
CProgramPreset* CPresetManager::GetProgram(int32_t inSlot)
{
    return IsProgramTarget(inSlot) ? &sPrograms[inSlot - SYSEX_TARGET_PROGRAM1] : nullptr;
}

CurrentMultiRecord& CPresetManager::GetCurrentMulti()
{
    return sCurrentMulti;
}

ModuleKind CPresetManager::GetModuleKind(int32_t inTarget, int32_t inModuleId, bool inResolveEffects)
{
    // Under the system target the id already is the kind, so this test comes before the id ranges
    // are looked at.
    if (inTarget == SYSEX_TARGET_SYSTEM) {
        return inModuleId;
    }
    if (inModuleId >= MAX_MODULE_ID) {
        return UIModulesConf::GetInstance().GetModuleKind(inModuleId);
    }
    // The assert's result also guards the dereference of GetProgram below. When the target is no
    // program, the slot falls through to its fixed kind from ModulesConf instead of the kind of
    // the effect loaded in it.
    if (inResolveEffects && IsEffectSlot(inModuleId) &&
        UC_ASSERT_TEXT(IsProgramTarget(inTarget),
                       "(inTarget >= SYSEX_TARGET_PROGRAM1) && (inTarget <= SYSEX_TARGET_PROGRAM4)")) {
        return GetProgram(inTarget)->GetEffectKind(inModuleId - MODULE_ID_FIRST_EFFECT);
    }
    return ModulesConf::GetModuleKind(inModuleId);
}

int32_t CPresetManager::GetModuleInstance(int32_t inModuleId)
{
    return inModuleId >= MAX_MODULE_ID ? UIModulesConf::GetInstance().GetModuleInstance(inModuleId)
                                       : ModulesConf::GetModuleInstance(inModuleId);
}

int32_t CPresetManager::GetModuleLevel(int32_t inModuleId)
{
    return inModuleId >= MAX_MODULE_ID ? UIModulesConf::GetInstance().GetModuleLevel(inModuleId)
                                       : ModulesConf::GetModuleLevel(inModuleId);
}

// The choice of table goes by kind here, not by id, and the UI table ignores level and instance.
int32_t CPresetManager::GetModuleId(int32_t inLevel, ModuleKind inKind, int32_t inInstance)
{
    return inKind >= MAX_MODULE_KIND ? UIModulesConf::GetInstance().GetModuleId(inKind)
                                     : ModulesConf::GetModuleId(inLevel, inKind, inInstance);
}

int16_t CPresetManager::GetVoiceModuleType(int32_t inTarget, int32_t inModuleId)
{
    CProgramPreset* program = GetProgram(inTarget);
    if (program == nullptr || inModuleId < 0 || inModuleId >= MODULE_ID_FIRST_PROGRAM) {
        return 0;
    }
    return program->GetModuleType(inModuleId);
}

// Writes bytes 0 to 2 and 5 to 7, so the block needs at least 8 bytes; bytes 3 and 4 keep what the
// caller had there. The kind is returned even when the block is null.
ModuleKind CPresetManager::FillModuleDescriptor(int32_t inModuleId, int32_t inTarget, uint8_t* ioBlock)
{
    const ModuleKind kind = GetModuleKind(inTarget, inModuleId, true);
    if (!UC_ASSERT(ioBlock != NULL)) {
        return kind;
    }
    ioBlock[0] = 0;
    // The instance sits in the high four bits and the low four are cleared: instance 3 is stored
    // as 0x30.
    ioBlock[1] = static_cast<uint8_t>((GetModuleInstance(inModuleId) & 0xF) << 4);
    ioBlock[2] = static_cast<uint8_t>(kind);
    ioBlock[5] = static_cast<uint8_t>(GetModuleLevel(inModuleId));
    ioBlock[6] = static_cast<uint8_t>(inModuleId);
    ioBlock[7] = static_cast<uint8_t>(inTarget);
    return kind;
}

uint8_t* CPresetManager::GetModuleDescriptor(int32_t inTarget, int32_t inModuleId)
{
    if (inTarget == SYSEX_TARGET_TOP_LEVEL) {
        const TopLevelBlock* block = FindTopLevelBlock(inModuleId);
        return block != nullptr ? block->mData : nullptr;
    }
    CProgramPreset* program = GetProgram(inTarget);
    return program != nullptr ? program->GetModuleDspBlocks().GetBlock(inModuleId) : nullptr;
}

// Uses the same tests as GetModuleDescriptor, so the size belongs to the block returned for the
// same arguments.
int32_t CPresetManager::GetModuleDescriptorSize(int32_t inTarget, int32_t inModuleId)
{
    if (inTarget == SYSEX_TARGET_TOP_LEVEL) {
        const TopLevelBlock* block = FindTopLevelBlock(inModuleId);
        return block != nullptr ? block->mBytes : 0;
    }
    return IsProgramTarget(inTarget) ? ModuleDspBlocks::GetBlockSize(inModuleId) : 0;
}

int16_t* CPresetManager::GetParameterAddress(int32_t inCommand, int32_t inTarget, int32_t inModuleId,
                                             int32_t inParameter)
{
    // UI ids are settled before the command is examined, so for them the command makes no
    // difference.
    if (inModuleId >= MAX_MODULE_ID) {
        return UIModulesConf::GetInstance().GetParameterPtr(inTarget, inModuleId, inParameter);
    }
    if (inCommand == kSetParameter) {
        return SetParameterAddress(inTarget, inModuleId, inParameter);
    }
    CProgramPreset* program = GetProgram(inTarget);
    if (program == nullptr) {
        return nullptr;
    }
    // The GUI connection arrays hold 16-bit words that the parameter model reads as signed.
    GUIConnectionManager& connections = program->GetConnections();
    // The connection arrays are indexed by inParameter alone; the module id is not used for these
    // commands.
    switch (inCommand) {
    case kSetConnectionAmount:
        return reinterpret_cast<int16_t*>(connections.GetAmountAddress(inParameter));
    case kSetConnectionMapping:
        return reinterpret_cast<int16_t*>(connections.GetMappingAddress(inParameter));
    case kSetConnectionPolarity:
        return reinterpret_cast<int16_t*>(connections.GetPolarityAddress(inParameter));
    default:
        return nullptr;
    }
}

bool CPresetManager::IsParameterEnabled(int32_t inTarget, int32_t inModuleId, int32_t inParameter)
{
    // The flag table counts from the effect's own chunk: parameter 12 of an effect slot is looked
    // up as 2.
    if (IsEffectSlot(inModuleId)) {
        inParameter -= kEffectParameterShift;
    }
    if (inModuleId >= MAX_MODULE_ID) {
        return UIModulesConf::GetInstance().IsParameterAssignable(inModuleId);
    }
    // For connections the parameter is a key that packs a destination module and one of its
    // inputs. The destination's effect kind is resolved first, since the input type depends on it,
    // and audio inputs are refused.
    if (inModuleId == MODULE_ID_CONNECTIONS) {
        const ModuleKind kind = GetModuleKind(inTarget, ConnectionKeyDestination(inParameter), true);
        return ModulesConf::GetInputType(kind, ConnectionKeyInput(inParameter)) != kAudioInputType;
    }
    // Ids from MAX_MODULE_ID up have already returned, so this keeps negative ids out of the kind
    // lookup.
    if (!IsRealModule(inModuleId)) {
        return false;
    }
    return ModulesConf::GetParameterFlag(GetModuleKind(inTarget, inModuleId, true), inParameter) != 0;
}

// The record belongs to the slot that is current at the time of the call. A pointer kept across a
// slot change still leads to the former program, so fetch it again.
int16_t* CPresetManager::GetCurrentEncoderRecord()
{
    CProgramPreset* program = GetProgram(sCurrentSlot.load(std::memory_order_relaxed));
    return program != nullptr ? program->GetModule(MODULE_ID_SCREEN_ENCODERS) : nullptr;
}

int16_t* CPresetManager::GetCurrentMacroRecord()
{
    CProgramPreset* program = GetProgram(sCurrentSlot.load(std::memory_order_relaxed));
    return program != nullptr ? program->GetMacroRecord() : nullptr;
}

}  // namespace UC
