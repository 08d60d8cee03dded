// A word of the current multi's keyboard zones.
#include "HighLevel/UIParameter/ZoneConfigUIParameter.h"

#include "HighLevel/Action/ActionSetParameter.h"
#include "HighLevel/CPresetManager.h"
#include "HighLevel/UIParameter/UIParameterAddress.h"
#include "LowLevel/LowLevelIOMgr.h"
#include "Platform/Device.h"

namespace UC {
namespace {

constexpr unsigned long kZonesConfigIoctl = 0x4004EF04;
constexpr int32_t kFirstZoneWord = 3;
constexpr int32_t kZoneWords = 12;
constexpr int32_t kLocalWord = 11;

// The four Local words (FromExtOnly of zones A to D), which exist on the keyboard model only.
bool IsLocalWord(int32_t inIndex)
{
    return inIndex >= kFirstZoneWord && inIndex < kFirstZoneWord + 4 * kZoneWords &&
           (inIndex - kFirstZoneWord) % kZoneWords == kLocalWord;
}

}  // namespace

ZoneConfigUIParameter::ZoneConfigUIParameter(int32_t inIndex, bool inCustomRange, int16_t inMin, int16_t inMax)
    : KalvexUIParameter(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_ZONES, inIndex, inCustomRange, inMin, inMax)
{
}

void ZoneConfigUIParameter::Refresh(bool inIndexed, int16_t inIndex)
{
    KalvexUIParameter::Refresh(inIndexed, inIndex);
    // The driver's copy follows the Local switches; the other words reach it with the next load of a
    // multi (and reach the DSPs through their own messages).
    LowLevelIOMgr* manager = gLowLevelIOMgr;
    if (!IsLocalWord(GetParameterId()) || manager == nullptr || manager->GetIODriverFd() < 0) {
        return;
    }
    Platform::DevIoctl(manager->GetIODriverFd(), kZonesConfigIoctl,
                       reinterpret_cast<unsigned long>(CPresetManager::GetCurrentMulti().mZonesChunk));
}

}  // namespace UC
