// The preset manager's state.
#include "HighLevel/CPresetManager.h"

namespace UC {

std::atomic<int32_t> CPresetManager::sCurrentMode{0};
std::atomic<int32_t> CPresetManager::sCurrentSlot{1};
std::atomic<int16_t> CPresetManager::sCurrentPresetNumber{1};
std::atomic<int32_t> CPresetManager::sPendingPresetNumber{-1};
std::atomic<uint8_t> CPresetManager::sLoadInProgress{0};
std::atomic<uint16_t> CPresetManager::sExternalControl{0};
std::atomic<LowLevelIOMgr*> CPresetManager::sLowLevelIOMgr{nullptr};

}  // namespace UC
