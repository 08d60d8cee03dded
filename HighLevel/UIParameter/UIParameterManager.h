// The owner of every parameter: routes an address to its manager and rebuilds parameters when
// programs, modules, connections or the machine type change. UI thread only.
#pragma once

#include <cstdint>

#include "HighLevel/UIParameter/GlobalUIParameterManager.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"

namespace UC {

class CProgramPreset;
class KalvexUIParameter;
class UIParameterLayerVolume;

class UIParameterManager
{
public:
    static constexpr int32_t kProgramModuleCount = 80;
    static constexpr int32_t kVcaCount = 4;

    static UIParameterManager* GetInstance();
    virtual ~UIParameterManager() = default;

    // Once at start-up: the managers over the four program slots (slot objects for targets 1..4),
    // then the system, top-level and volume parameters.
    void Init(CProgramPreset* const inPrograms[TOTAL_SLICE_NUMBER]);
    bool IsInitialised() const { return mSystemManager != nullptr; }

    virtual void AddUIParameter(int32_t inTarget, int32_t inModuleId, int32_t inParameterId, UIParameter* inParameter);
    virtual void RemoveUIParameter(int32_t inTarget, int32_t inModuleId, int32_t inParameterId);

    GlobalUIParameterManager* GetManager(int32_t inTarget, int32_t inModuleId);
    UIParameter* GetUIParameter(int32_t inTarget, int32_t inModuleId, int32_t inParameterId);
    // GetUIParameter of the indices inFirstId .. inFirstId + inCount - 1, looked up in one pass
    // (GlobalUIParameterManager::FindRun); all null where the address has no manager.
    void GetUIParameterRun(int32_t inTarget, int32_t inModuleId, int32_t inFirstId, int32_t inCount,
                           UIParameter** outParameters);
    UIParameter* GetConnectionUIParameter(int32_t inTarget, int32_t inSource, int32_t inOutput, int32_t inTag,
                                          int32_t inDestination, int32_t inInput, int32_t inKind);
    KalvexUIParameter* CreateKalvexUIParameter(int32_t inTarget, int32_t inModuleId, int32_t inParameterId,
                                               bool inCustomRange, int16_t inMin, int16_t inMax);
    UIParameter* GetNextAssignableUIParameter(int32_t inTarget, int32_t inModuleId, UIParameter* inCurrent,
                                              int32_t inFlag = 1);

    ProgramUIParameterManager* GetProgramManager(int32_t inSlot) const;
    MacroProgramUIParameterManager* GetMacroManager(int32_t inSlot) const;
    TopUIParameterManager* GetTopManager() const { return mTopManager; }
    SystemUIParameterManager* GetSystemManager() const { return mSystemManager; }

    // Program loads and module changes (targets 1..4, slots 0..3).
    void ClearEffectAndConnectionParameters(int32_t inTarget);
    void InitSlotParameters(int32_t inTarget);
    void InitSlotRanges(int32_t inSlot);
    void InitAllRanges();
    void ReinitModule(int32_t inTarget, int32_t inModuleId, bool inRecreate);
    void ReinitModuleAndMacros(int32_t inSlot, int32_t inModuleId);
    void UpdateMacroTargetsForModule(int32_t inSlot, int32_t inModuleId);
    void UpdateModuleMacroTargets(int32_t inSlot, int32_t inModuleId) { UpdateMacroTargetsForModule(inSlot, inModuleId); }
    void UpdateMacroTargets(int32_t inSlot, int32_t inMacroKind);
    void UpdateAllMacroTargets(int32_t inSlot);
    void RebuildConnectionParameters(int32_t inSlot);
    void CreateConnectionParameters(int32_t inTarget);
    // After the machine type is known or changed.
    void UpdateForMachineType();

    // The catalogue.
    void InitProgramParameters(int32_t inTarget);
    void InitModuleParameters(int32_t inTarget, int32_t inModuleId);
    void InitJoystickParameters(int32_t inTarget);
    void InitFakeModuleParameters(int32_t inTarget);
    void UpdateKeyboardInputParameters(int32_t inTarget);
    void UpdateZoneParameters();
    UIParameter* CreateZoneParameter(int32_t inIndex, bool inCustomRange, int16_t inMin, int16_t inMax);
    void CreateSystemParameters();
    bool IsModuleCreated(int32_t inTarget, int32_t inModuleId) const;

    // Mute overrides of the slot volumes (multi mode) and of the amplifier volumes (program mode).
    void SetLayerMuteEnabled(int32_t inSlot, bool inEnabled);
    bool IsLayerMuteEnabled(int32_t inSlot);
    void SetLayerMuted(int32_t inSlot, bool inMuted);
    bool IsLayerMuted(int32_t inSlot);
    void UnmuteAllLayers();
    void SetVcaMuteEnabled(int32_t inSlot, int32_t inVca, bool inEnabled);
    bool IsVcaMuteEnabled(int32_t inSlot, int32_t inVca);
    void SetVcaMuted(int32_t inSlot, int32_t inVca, bool inMuted, bool inMidiEcho);
    bool IsVcaMuted(int32_t inSlot, int32_t inVca);
    void UnmuteAllVcas(int32_t inSlot);

    // Everything dropped and the managers gone, for a program started again in the same process.
    void ClearForNewRun();

private:
    UIParameterManager() = default;

    // The manager of the address; null, reported, for a bad target or module.
    GlobalUIParameterManager* CheckedManager(int32_t inTarget, int32_t inModuleId);
    void CreateModuleParameters(int32_t inTarget, int32_t inModuleId);
    void CreateEffectParameters(int32_t inTarget, int32_t inModuleId);
    void CreateProgramHeaderParameters(int32_t inTarget);
    void CreateEffectsMixerParameters(int32_t inTarget);
    void CreateSequenceParameters(int32_t inTarget);
    KalvexUIParameter* Create(int32_t inTarget, int32_t inModuleId, int32_t inParameterId, bool inCustomRange);
    UIParameterLayerVolume* CreateVolume(int32_t inTarget, int32_t inModuleId, int32_t inParameterId);
    UIParameterLayerVolume* SlotVolume(int32_t inSlot);
    UIParameterLayerVolume* VcaVolume(int32_t inSlot, int32_t inVca);
    void SetCreated(int32_t inTarget, int32_t inModuleId, bool inCreated);

    ProgramUIParameterManager* mProgramManagers[TOTAL_SLICE_NUMBER] = {};
    MacroProgramUIParameterManager* mMacroManagers[TOTAL_SLICE_NUMBER] = {};
    TopUIParameterManager* mTopManager = nullptr;
    SystemUIParameterManager* mSystemManager = nullptr;
    UIParameterLayerVolume* mSlotVolumes[TOTAL_SLICE_NUMBER] = {};
    UIParameterLayerVolume* mVcaVolumes[TOTAL_SLICE_NUMBER][kVcaCount] = {};
    bool mCreated[TOTAL_SLICE_NUMBER][kProgramModuleCount] = {};
    bool mFakeCreated[TOTAL_SLICE_NUMBER] = {};
};

}  // namespace UC
