// The owner of every parameter: routing of addresses and the rebuilds after program changes.
#include "HighLevel/UIParameter/UIParameterManager.h"

#include <algorithm>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/GUIConnectionManager.h"
#include "HighLevel/MacroManager.h"
#include "HighLevel/Template/Template.h"
#include "HighLevel/Template/TemplateManager.h"
#include "HighLevel/UIParameter/KalvexUIParameter.h"
#include "HighLevel/UIParameter/MacroUIParameter.h"
#include "HighLevel/UIParameter/UIParameterLayerVolume.h"
#include "LowLevel/ReportAssert.h"
#include "SharedSources/MacroStructDefs.h"

namespace UC {
namespace {

// Ids 94..99 go to a slot's macro manager, although 98 and 99 aren't macros.
constexpr int32_t kFirstFakeId = 94;
constexpr int32_t kLastFakeId = 99;
// Together with MODULE_ID_FIRST_TOP this bounds the top-level modules, 80..93.
constexpr int32_t kLastTopId = 93;
constexpr int32_t kMacroKindCount = 4;
// Input types of the connection destinations: 0 takes an amount, 2 to 5 an amount and a polarity.
constexpr int32_t kAmountOnlyInput = 0;
// Types 2..5 get two parameters, type 0 gets one, and type 1 or anything above 5 gets none.
constexpr int32_t kFirstPolarInput = 2;
constexpr int32_t kLastPolarInput = 5;
// Re-creating this module also drops the slot's cached amplifier volumes, see ReinitModule.
constexpr int32_t kEffectsMixerId = 59;

// The macro section that drives a module kind: oscillators, filters, LFOs and envelopes.
struct MacroKindRow
{
    ModuleKind mModuleKind;
    int32_t mMacroKind;
};
// Several module kinds can share a section: kinds 3 and 67 both lead to section 0, kinds 8 and 42
// to section 2. A kind without a row is driven by no macro.
constexpr MacroKindRow kMacroKinds[] = {{3, 0}, {67, 0}, {4, 1}, {8, 2}, {42, 2}, {6, 3}};

// Reports a target outside 1..4 and returns the test's result, so callers can use it as a guard
// before they index by target - 1.
bool CheckProgramTarget(int32_t inTarget)
{
    return UC_ASSERT_TEXT(IsProgramTarget(inTarget),
                          "(inTarget >= SYSEX_TARGET_PROGRAM1) && (inTarget <= SYSEX_TARGET_PROGRAM4)");
}

bool CheckSlot(int32_t inSlot)
{
    return UC_ASSERT((inSlot >= 0) && (inSlot < TOTAL_SLICE_NUMBER));
}

// The parameter of connection inIndex of the slot's list; inUnseen: the manager holds none of its key.
void CreateConnectionParameter(ProgramUIParameterManager& ioManager, int32_t inTarget, int32_t inIndex, int32_t inKind,
                               bool inUnseen)
{
    // The caller vouches that the key is new, which lets the parameter be added by list index.
    // Otherwise the key's fields are handed over for the manager to deal with a parameter that may
    // exist already.
    if (inUnseen) {
        ioManager.AddConnectionParameter(inTarget, inIndex, inKind);
        return;
    }
    const ConnectionDescriptor& connection = ioManager.GetProgram()->GetConnections().GetConnection(inIndex);
    ioManager.CreateConnectionParameter(inTarget, connection.GetOutputModuleId(), connection.GetOutputPort(),
                                        connection.GetTag(), connection.GetInputModuleId(), connection.GetInputPort(),
                                        inKind);
}

}  // namespace

UIParameterManager* UIParameterManager::GetInstance()
{
    // Allocated once and never deleted, so the manager stays valid for code that runs while static
    // objects are destroyed at exit.
    static UIParameterManager* sInstance = new UIParameterManager();
    return sInstance;
}

// A second call is reported and changes nothing, unless ClearForNewRun came between. inPrograms is
// indexed by slot, so entry 0 belongs to target 1.
void UIParameterManager::Init(CProgramPreset* const inPrograms[TOTAL_SLICE_NUMBER])
{
    if (!UC_ASSERT(!IsInitialised())) {
        return;
    }
    for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot) {
        mProgramManagers[slot] = new ProgramUIParameterManager(inPrograms[slot]);
        mMacroManagers[slot] = new MacroProgramUIParameterManager(slot);
    }
    mTopManager = new TopUIParameterManager();
    mSystemManager = new SystemUIParameterManager();
    // Comes last because the parameters need the managers made above to be in place.
    CreateSystemParameters();
}

// Puts the object back to its state before Init. The cached volume pointers and the created flags
// are reset along with the managers, so nothing from the old run is mistaken for current. A call
// before Init does no harm, as deleting null has no effect.
void UIParameterManager::ClearForNewRun()
{
    for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot) {
        delete mProgramManagers[slot];
        delete mMacroManagers[slot];
        mProgramManagers[slot] = nullptr;
        mMacroManagers[slot] = nullptr;
        mSlotVolumes[slot] = nullptr;
        mFakeCreated[slot] = false;
        for (int32_t vca = 0; vca < kVcaCount; ++vca) {
            mVcaVolumes[slot][vca] = nullptr;
        }
        for (bool& created : mCreated[slot]) {
            created = false;
        }
    }
    delete mTopManager;
    delete mSystemManager;
    mTopManager = nullptr;
    // IsInitialised tests this pointer, so clearing it is what lets Init run again.
    mSystemManager = nullptr;
}

// Gives null without a report for a bad slot, so callers may pass target - 1 unchecked: target 0
// becomes slot -1 and yields null.
ProgramUIParameterManager* UIParameterManager::GetProgramManager(int32_t inSlot) const
{
    return (inSlot >= 0 && inSlot < TOTAL_SLICE_NUMBER) ? mProgramManagers[inSlot] : nullptr;
}

MacroProgramUIParameterManager* UIParameterManager::GetMacroManager(int32_t inSlot) const
{
    return (inSlot >= 0 && inSlot < TOTAL_SLICE_NUMBER) ? mMacroManagers[inSlot] : nullptr;
}

// Routes by target first, then by module id. The system target wins whatever the module is; ids
// 80..93 go to the top manager under any other target; ids 0..79 and 94..99 need a program target.
// Target 2 with module 95 gives the macro manager of slot 1, while target 0 with module 3 is
// reported and gives null. Before Init the result is null as well.
GlobalUIParameterManager* UIParameterManager::GetManager(int32_t inTarget, int32_t inModuleId)
{
    if (inTarget == SYSEX_TARGET_SYSTEM) {
        return mSystemManager;
    }
    if (inModuleId >= MODULE_ID_FIRST_TOP && inModuleId <= kLastTopId) {
        return mTopManager;
    }
    const bool program = inModuleId >= 0 && inModuleId < kProgramModuleCount;
    const bool fake = inModuleId >= kFirstFakeId && inModuleId <= kLastFakeId;
    // Tested before the target, so an unknown module id gives null here without a report.
    // CheckedManager and the add, remove and create methods report it themselves.
    if (!program && !fake) {
        return nullptr;
    }
    if (!CheckProgramTarget(inTarget)) {
        return nullptr;
    }
    const int32_t slot = inTarget - SYSEX_TARGET_PROGRAM1;
    // The two managers are different classes, so one side is cast to their common base to give the
    // conditional a single type.
    return program ? static_cast<GlobalUIParameterManager*>(mProgramManagers[slot]) : mMacroManagers[slot];
}

GlobalUIParameterManager* UIParameterManager::CheckedManager(int32_t inTarget, int32_t inModuleId)
{
    if (!UC_ASSERT(inTarget < SYSEX_TARGET_NUMBER)) {
        return nullptr;
    }
    GlobalUIParameterManager* manager = GetManager(inTarget, inModuleId);
    if (!UC_ASSERT(manager)) {
        return nullptr;
    }
    return manager;
}

// Null can mean a bad address, which is reported, or just that the manager holds no such
// parameter.
UIParameter* UIParameterManager::GetUIParameter(int32_t inTarget, int32_t inModuleId, int32_t inParameterId)
{
    GlobalUIParameterManager* manager = CheckedManager(inTarget, inModuleId);
    return manager != nullptr ? manager->Find(inModuleId, inParameterId) : nullptr;
}

void UIParameterManager::GetUIParameterRun(int32_t inTarget, int32_t inModuleId, int32_t inFirstId, int32_t inCount,
                                           UIParameter** outParameters)
{
    if (GlobalUIParameterManager* manager = CheckedManager(inTarget, inModuleId)) {
        manager->FindRun(inModuleId, inFirstId, inCount, outParameters);
    } else {
        // Fills the whole output, so the caller never reads entries left unset when the address
        // has no manager.
        std::fill_n(outParameters, inCount, nullptr);
    }
}

void UIParameterManager::AddUIParameter(int32_t inTarget, int32_t inModuleId, int32_t inParameterId,
                                        UIParameter* inParameter)
{
    if (!UC_ASSERT(inTarget < SYSEX_TARGET_NUMBER)) {
        return;
    }
    GlobalUIParameterManager* manager = GetManager(inTarget, inModuleId);
    if (UC_ASSERT(manager)) {
        manager->Add(inModuleId, inParameterId, inParameter);
    }
}

void UIParameterManager::RemoveUIParameter(int32_t inTarget, int32_t inModuleId, int32_t inParameterId)
{
    if (!UC_ASSERT(inTarget < SYSEX_TARGET_NUMBER)) {
        return;
    }
    GlobalUIParameterManager* manager = GetManager(inTarget, inModuleId);
    if (UC_ASSERT(manager)) {
        manager->Remove(inModuleId, inParameterId);
    }
}

// Connections are looked up by their ends, tag and kind instead of a ready-made index. Init must
// have run before this is called.
UIParameter* UIParameterManager::GetConnectionUIParameter(int32_t inTarget, int32_t inSource, int32_t inOutput,
                                                          int32_t inTag, int32_t inDestination, int32_t inInput,
                                                          int32_t inKind)
{
    if (!CheckProgramTarget(inTarget)) {
        return nullptr;
    }
    return mProgramManagers[inTarget - SYSEX_TARGET_PROGRAM1]->FindConnectionParameter(
        inTarget, inSource, inOutput, inTag, inDestination, inInput, inKind);
}

KalvexUIParameter* UIParameterManager::CreateKalvexUIParameter(int32_t inTarget, int32_t inModuleId,
                                                               int32_t inParameterId, bool inCustomRange,
                                                               int16_t inMin, int16_t inMax)
{
    GlobalUIParameterManager* manager = GetManager(inTarget, inModuleId);
    if (!UC_ASSERT(manager)) {
        return nullptr;
    }
    // The index is reduced to 0..255 for ids from 0 up: 300 is created as 44. The look-up, add and
    // remove methods take the index as it is.
    return manager->CreateOrUpdateParameter(inTarget, inModuleId, inParameterId % 256, inCustomRange, inMin, inMax);
}

UIParameter* UIParameterManager::GetNextAssignableUIParameter(int32_t inTarget, int32_t inModuleId,
                                                              UIParameter* inCurrent, int32_t inFlag)
{
    (void)inFlag;
    GlobalUIParameterManager* manager = GetManager(inTarget, inModuleId);
    return manager != nullptr ? manager->GetNextAssignable(inTarget, inModuleId, inCurrent) : nullptr;
}

// The flags cover modules 0..79 of the program targets; any other address answers false, also when
// its parameters exist.
bool UIParameterManager::IsModuleCreated(int32_t inTarget, int32_t inModuleId) const
{
    return IsProgramTarget(inTarget) && inModuleId >= 0 && inModuleId < kProgramModuleCount &&
           mCreated[inTarget - SYSEX_TARGET_PROGRAM1][inModuleId];
}

// Other addresses are ignored, so ReinitModule can call this for top-level and fake modules too.
void UIParameterManager::SetCreated(int32_t inTarget, int32_t inModuleId, bool inCreated)
{
    if (IsProgramTarget(inTarget) && inModuleId >= 0 && inModuleId < kProgramModuleCount) {
        mCreated[inTarget - SYSEX_TARGET_PROGRAM1][inModuleId] = inCreated;
    }
}

// A target outside 1..4 is ignored without a report, as is a call before Init.
void UIParameterManager::ClearEffectAndConnectionParameters(int32_t inTarget)
{
    ProgramUIParameterManager* manager = GetProgramManager(inTarget - SYSEX_TARGET_PROGRAM1);
    if (!IsProgramTarget(inTarget) || manager == nullptr) {
        return;
    }
    for (int32_t id : {63, 60, 61, 62}) {
        manager->DeleteModuleParameters(id);
        // The flag must follow the deletion, or IsModuleCreated would go on claiming parameters
        // that are gone.
        SetCreated(inTarget, id, false);
    }
}

void UIParameterManager::InitSlotParameters(int32_t inTarget)
{
    if (IsProgramTarget(inTarget) && GetProgramManager(inTarget - SYSEX_TARGET_PROGRAM1) != nullptr) {
        InitProgramParameters(inTarget);
    }
}

// Init creates the two managers of a slot as a pair, so testing the program manager is enough for
// both.
void UIParameterManager::InitSlotRanges(int32_t inSlot)
{
    if (ProgramUIParameterManager* manager = GetProgramManager(inSlot)) {
        manager->InitAllRanges();
        mMacroManagers[inSlot]->InitAllRanges();
    }
}

// Before Init this does nothing, since each manager it would visit is still null.
void UIParameterManager::InitAllRanges()
{
    for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot) {
        InitSlotRanges(slot);
    }
    if (mTopManager != nullptr) {
        mTopManager->InitAllRanges();
    }
}

// Without inRecreate the parameter objects stay and just their ranges are set up again. With it
// they are deleted and built anew first, so pointers to the old objects must not be used
// afterwards.
void UIParameterManager::ReinitModule(int32_t inTarget, int32_t inModuleId, bool inRecreate)
{
    GlobalUIParameterManager* manager = GetManager(inTarget, inModuleId);
    if (manager == nullptr) {
        return;
    }
    if (inRecreate) {
        if (inModuleId == kEffectsMixerId && IsProgramTarget(inTarget)) {
            // These pointers refer to volumes of the module about to be deleted. They are dropped
            // first, so that the mute methods find null instead of a deleted object if the volumes
            // aren't made again.
            for (UIParameterLayerVolume*& volume : mVcaVolumes[inTarget - SYSEX_TARGET_PROGRAM1]) {
                volume = nullptr;
            }
        }
        manager->DeleteModuleParameters(inModuleId);
        // Cleared between deletion and creation, so the flag doesn't describe the old parameters
        // while the new ones are made.
        SetCreated(inTarget, inModuleId, false);
        InitModuleParameters(inTarget, inModuleId);
    }
    manager->InitModuleRanges(inModuleId);
}

// Deletes nothing, unlike ReinitModule with inRecreate. The macros come last because
// UpdateMacroTargets collects pointers to parameter objects, which have to exist by then.
void UIParameterManager::ReinitModuleAndMacros(int32_t inSlot, int32_t inModuleId)
{
    if (!CheckSlot(inSlot)) {
        return;
    }
    const int32_t target = inSlot + SYSEX_TARGET_PROGRAM1;
    InitModuleParameters(target, inModuleId);
    if (GlobalUIParameterManager* manager = GetManager(target, inModuleId)) {
        manager->InitModuleRanges(inModuleId);
    }
    UpdateMacroTargetsForModule(inSlot, inModuleId);
}

// Refreshes the whole section that drives the module's kind, not just this module's share. A
// module of kind 42, for example, updates section 2; a kind missing from kMacroKinds leaves the
// macros as they are.
void UIParameterManager::UpdateMacroTargetsForModule(int32_t inSlot, int32_t inModuleId)
{
    if (!CheckSlot(inSlot)) {
        return;
    }
    const ModuleKind kind = CPresetManager::GetModuleKind(inSlot + SYSEX_TARGET_PROGRAM1, inModuleId, true);
    for (const MacroKindRow& row : kMacroKinds) {
        if (row.mModuleKind == kind) {
            UpdateMacroTargets(inSlot, row.mMacroKind);
            return;
        }
    }
}

// Rebuilds the target lists of one macro section from the program's macro record and the slot's
// template. Bit j of the mask selects the j-th module of the template's group, and macro i takes
// the target found for its own index i in each selected module. A mask of 5 thus selects modules 0
// and 2 of the group.
void UIParameterManager::UpdateMacroTargets(int32_t inSlot, int32_t inMacroKind)
{
    if (!CheckSlot(inSlot) || inMacroKind < 0 || inMacroKind >= kMacroKindCount ||
        mMacroManagers[inSlot] == nullptr) {
        return;
    }
    CProgramPreset* program = CPresetManager::GetProgram(inSlot + SYSEX_TARGET_PROGRAM1);
    const uint8_t* chunk = program != nullptr ? reinterpret_cast<const uint8_t*>(program->GetMacroRecord()) : nullptr;
    const uint8_t controlType = chunk != nullptr ? MacroStructDefs::GetControlType(chunk, inMacroKind) : 0;
    // Without a record the mask is 0 and the control type 0, so the macros are still reset but get
    // no targets.
    const uint16_t mask = chunk != nullptr ? MacroStructDefs::ReadTargetMask(chunk, inMacroKind) : 0;
    Template* slotTemplate = TemplateManager::GetInstance().GetSlotTemplate(inSlot + SYSEX_TARGET_PROGRAM1);
    // Without a template the count is 0: the loop is skipped and the macros keep their present
    // targets.
    const int32_t count = slotTemplate != nullptr ? slotTemplate->GetMacroParamCount(inMacroKind) : 0;
    for (int32_t i = 0; i < count; ++i) {
        MacroUIParameter* macro = FindSlotMacro(inSlot, inMacroKind, i);
        if (macro == nullptr) {
            continue;
        }
        macro->Reset();
        macro->SetMode(controlType);
        // The mask has 16 bits, so group modules from the seventeenth on can't be selected.
        for (int32_t j = 0; j < slotTemplate->GetGroupModuleCount(inMacroKind) && j < 16; ++j) {
            const int32_t module = slotTemplate->GetMacroTargetModuleId(inMacroKind, j);
            // The mask is tested first for a reason: it is 0 when there is no program, so program
            // is not dereferenced then. A selected module that the program lacks is passed over.
            if ((mask & (1u << j)) == 0 || !program->IsModulePresent(module)) {
                continue;
            }
            if (UIParameter* target = FindMacroTarget(*slotTemplate, inSlot, inMacroKind, j, i)) {
                macro->AddTarget(target);
            }
        }
    }
}

void UIParameterManager::UpdateAllMacroTargets(int32_t inSlot)
{
    for (int32_t kind = 0; kind < kMacroKindCount; ++kind) {
        UpdateMacroTargets(inSlot, kind);
    }
}

// Empties module 63 and builds it again from the program's connection list. The order matters:
// ranges need the new parameters, and the template is told at the end, when both are ready.
void UIParameterManager::RebuildConnectionParameters(int32_t inSlot)
{
    ProgramUIParameterManager* manager = GetProgramManager(inSlot);
    if (!CheckSlot(inSlot) || manager == nullptr) {
        return;
    }
    // Leaves the module empty, which lets CreateConnectionParameters start on its path without
    // look-ups.
    manager->DeleteModuleParameters(MODULE_ID_CONNECTIONS);
    const int32_t target = inSlot + SYSEX_TARGET_PROGRAM1;
    CreateConnectionParameters(target);
    manager->InitModuleRanges(MODULE_ID_CONNECTIONS);
    // The slot's template hangs its ranges and links on the new connection parameters.
    if (Template* slotTemplate = TemplateManager::GetInstance().GetSlotTemplate(target)) {
        slotTemplate->OnConnectionParametersRebuilt(target);
    }
}

// Can also run on a module that still holds parameters; every connection then takes the path with
// a look-up.
void UIParameterManager::CreateConnectionParameters(int32_t inTarget)
{
    ProgramUIParameterManager* manager = GetProgramManager(inTarget - SYSEX_TARGET_PROGRAM1);
    if (manager == nullptr || manager->GetProgram() == nullptr) {
        return;
    }
    const GUIConnectionManager& connections = manager->GetProgram()->GetConnections();
    // Into an empty module, connections of strictly ascending keys (a loaded or edited list) find no
    // parameter of theirs there: they are added without a look-up each.
    bool unseen = manager->GetModuleParameterCount(MODULE_ID_CONNECTIONS) == 0;
    // Two per connection, amount and polarity, is the upper limit: 10 connections reserve room for
    // 20.
    manager->ReserveModuleParameters(MODULE_ID_CONNECTIONS, 2 * connections.GetConnectionsNumber());
    for (int32_t i = 0; i < connections.GetConnectionsNumber(); ++i) {
        const ConnectionDescriptor& connection = connections.GetConnection(i);
        // Once false, this stays false for the rest of the list, because a key that doesn't ascend
        // may repeat any earlier one. With keys 5, 9, 9, 12 the first two are added directly, the
        // third and fourth through the look-up.
        unseen = unseen && (i == 0 || connections.GetConnection(i - 1).Key() < connection.Key());
        const int32_t type = connections.GetInputType(connection.GetInputModuleId(), connection.GetInputPort());
        const bool polar = type >= kFirstPolarInput && type <= kLastPolarInput;
        // Type 3 makes an amount here and a polarity below, type 0 an amount alone, type 1
        // neither.
        if (type == kAmountOnlyInput || polar) {
            CreateConnectionParameter(*manager, inTarget, i, CONNECTION_KEY_AMOUNT, unseen);
        }
        if (polar) {
            CreateConnectionParameter(*manager, inTarget, i, CONNECTION_KEY_POLARITY, unseen);
        }
    }
}

// Does nothing before Init. Zone and keyboard input parameters are updated first, so that the
// range passes below cover their new state.
void UIParameterManager::UpdateForMachineType()
{
    if (mSystemManager == nullptr) {
        return;
    }
    UpdateZoneParameters();
    for (int32_t target = SYSEX_TARGET_PROGRAM1; target <= SYSEX_TARGET_PROGRAM4; ++target) {
        UpdateKeyboardInputParameters(target);
    }
    for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot) {
        InitSlotRanges(slot);
    }
    // Needs no null test: Init sets the top manager before the system manager tested above.
    mTopManager->InitAllRanges();
}

// Null stands for a bad slot, which is reported, or for a volume not created yet, which isn't. The
// layer methods treat both alike: setters do nothing and queries answer false.
UIParameterLayerVolume* UIParameterManager::SlotVolume(int32_t inSlot)
{
    if (!UC_ASSERT((inSlot >= 0) && (inSlot < TOTAL_SLICE_NUMBER))) {
        return nullptr;
    }
    return mSlotVolumes[inSlot];
}

UIParameterLayerVolume* UIParameterManager::VcaVolume(int32_t inSlot, int32_t inVca)
{
    // A bad slot ends the test at once, so the amplifier index is checked and reported just for a
    // valid slot.
    if (!UC_ASSERT((inSlot >= 0) && (inSlot < TOTAL_SLICE_NUMBER)) || !UC_ASSERT((inVca >= 0) && (inVca < 4))) {
        return nullptr;
    }
    return mVcaVolumes[inSlot][inVca];
}

void UIParameterManager::SetLayerMuteEnabled(int32_t inSlot, bool inEnabled)
{
    if (UIParameterLayerVolume* volume = SlotVolume(inSlot)) {
        volume->SetEnabled(inEnabled);
    }
}

bool UIParameterManager::IsLayerMuteEnabled(int32_t inSlot)
{
    UIParameterLayerVolume* volume = SlotVolume(inSlot);
    return volume != nullptr && volume->IsEnabled();
}

// Has no effect until SetLayerMuteEnabled has enabled the mute of this slot.
void UIParameterManager::SetLayerMuted(int32_t inSlot, bool inMuted)
{
    if (UIParameterLayerVolume* volume = SlotVolume(inSlot)) {
        volume->SetActive(inMuted);
    }
}

bool UIParameterManager::IsLayerMuted(int32_t inSlot)
{
    UIParameterLayerVolume* volume = SlotVolume(inSlot);
    // IsActive is enough: SetActive refuses a disabled volume and SetEnabled clears the flag, so
    // an active volume is also enabled.
    return volume != nullptr && volume->IsActive();
}

// Slots that aren't muted are left alone by SetActive, so nothing is stored or sent for them.
void UIParameterManager::UnmuteAllLayers()
{
    for (int32_t slot = 0; slot < TOTAL_SLICE_NUMBER; ++slot) {
        SetLayerMuted(slot, false);
    }
}

void UIParameterManager::SetVcaMuteEnabled(int32_t inSlot, int32_t inVca, bool inEnabled)
{
    if (UIParameterLayerVolume* volume = VcaVolume(inSlot, inVca)) {
        volume->SetEnabled(inEnabled);
    }
}

bool UIParameterManager::IsVcaMuteEnabled(int32_t inSlot, int32_t inVca)
{
    UIParameterLayerVolume* volume = VcaVolume(inSlot, inVca);
    return volume != nullptr && volume->IsEnabled();
}

void UIParameterManager::SetVcaMuted(int32_t inSlot, int32_t inVca, bool inMuted, bool inMidiEcho)
{
    if (UIParameterLayerVolume* volume = VcaVolume(inSlot, inVca)) {
        // Set before SetActive, so the echo choice is in place when unmuting stores the kept
        // value. It is applied even if the mute state doesn't change, and it stays set afterwards.
        volume->SetMidiEcho(inMidiEcho);
        volume->SetActive(inMuted);
    }
}

bool UIParameterManager::IsVcaMuted(int32_t inSlot, int32_t inVca)
{
    UIParameterLayerVolume* volume = VcaVolume(inSlot, inVca);
    return volume != nullptr && volume->IsActive();
}

// Keeps the echo choice that each volume already has, unlike SetVcaMuted, which sets it.
void UIParameterManager::UnmuteAllVcas(int32_t inSlot)
{
    for (int32_t vca = 0; vca < kVcaCount; ++vca) {
        if (UIParameterLayerVolume* volume = VcaVolume(inSlot, vca)) {
            volume->SetActive(false);
        }
    }
}

}  // namespace UC
