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

}  // namespace

ZoneConfigUIParameter::ZoneConfigUIParameter(int32_t inIndex, bool inCustomRange, int16_t inMin, int16_t inMax)
    : KalvexUIParameter(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_ZONES, inIndex, inCustomRange, inMin, inMax)
{
}

void ZoneConfigUIParameter::Refresh(bool inIndexed, int16_t inIndex)
{
    KalvexUIParameter::Refresh(inIndexed, inIndex);
    LowLevelIOMgr* manager = gLowLevelIOMgr;
    if (manager == nullptr || manager->GetIODriverFd() < 0) {
        return;
    }
    Platform::DevIoctl(manager->GetIODriverFd(), kZonesConfigIoctl,
                       reinterpret_cast<unsigned long>(CPresetManager::GetCurrentMulti().mZonesChunk));
}

}  // namespace UC
