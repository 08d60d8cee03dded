// The preset manager's state and the entries of a load.
#include "HighLevel/CPresetManager.h"

#include "LowLevel/IOToUIEvent.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "SharedSources/ByteOrder.h"

namespace UC {

std::atomic<int32_t> CPresetManager::sCurrentMode{0};
std::atomic<int32_t> CPresetManager::sCurrentSlot{1};
std::atomic<int16_t> CPresetManager::sCurrentPresetNumber{1};
std::atomic<int32_t> CPresetManager::sPendingPresetNumber{-1};
std::atomic<uint8_t> CPresetManager::sLoadInProgress{0};
std::atomic<uint16_t> CPresetManager::sExternalControl{0};
std::atomic<LowLevelIOMgr*> CPresetManager::sLowLevelIOMgr{nullptr};

namespace {

constexpr int kFirstPreset = 0;
constexpr int kLastPreset = 1255;
constexpr int kFirstMulti = 1000;

}  // namespace

int CPresetManager::LoadPreset(int inNumber, int)
{
    if (inNumber >= kFirstPreset && inNumber <= kLastPreset) {
        if (sLoadInProgress) {
            sPendingPresetNumber = inNumber;
        } else {
            sLoadInProgress = 1;
            sCurrentPresetNumber = static_cast<int16_t>(inNumber);
        }
    }
    return sCurrentPresetNumber;
}

void CPresetManager::EndPresetLoad()
{
    sLoadInProgress = 0;
}

void CPresetManager::LoadADefaultPreset()
{
    LowLevelIOMgr* lowLevel = sLowLevelIOMgr.load();
    if (!lowLevel)
        lowLevel = gLowLevelIOMgr;
    if (!lowLevel)
        return;
    IOToUIEvent event{};
    event.type = kUiEventLoadPreset;
    event.length = 2;
    SetLE16(event.data, kFirstMulti);
    lowLevel->GetMailbox().Post(event);
}

}  // namespace UC
