// The preset manager's state as the threads' loops use it: the current slot and preset, the pending
// preset, the load in progress and the external-control flag, with the entries of a load. The
// loading itself comes with the preset storage.
#pragma once

#include <atomic>
#include <cstdint>

namespace UC {

class LowLevelIOMgr;

class CPresetManager
{
public:
    static int GetCurrentSlot() { return sCurrentSlot.load(std::memory_order_relaxed); }
    static int GetPendingPresetNumber() { return sPendingPresetNumber.load(std::memory_order_relaxed); }
    static void SetPendingPresetNumber(int inNumber) { sPendingPresetNumber.store(inNumber, std::memory_order_relaxed); }
    static bool IsExternalControl() { return sExternalControl.load(std::memory_order_relaxed) != 0; }

    // UI thread: starts the load of a preset 0 to 1255 unless one is in progress (then the number
    // waits as the pending preset); the current preset number afterwards.
    static int LoadPreset(int inNumber, int inFlag = 1);
    // IO thread, on PRESET_LOADED: the load is finished.
    static void EndPresetLoad();
    // Posts the load-preset event of the first preset to the UI thread.
    static void LoadADefaultPreset();

    static std::atomic<int32_t> sCurrentMode;
    static std::atomic<int32_t> sCurrentSlot;
    static std::atomic<int16_t> sCurrentPresetNumber;
    static std::atomic<int32_t> sPendingPresetNumber;
    static std::atomic<uint8_t> sLoadInProgress;
    static std::atomic<uint16_t> sExternalControl;
    static std::atomic<LowLevelIOMgr*> sLowLevelIOMgr;
};

}  // namespace UC
