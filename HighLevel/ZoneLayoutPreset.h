// The zone words of the current multi as top-level parameters, and the five ready-made zone
// layouts of the zones page's "CONFIG" menu.
#pragma once

#include <cstdint>

#include "HighLevel/PresetHeaderRecords.h"

namespace UC {

class UIParameter;

// The parameter (0, 81, inIndex); null where it does not exist (Local on the desktop model).
UIParameter* GetZoneParameter(int32_t inIndex);
// The parameter of word inField of zone 0..3.
UIParameter* GetZoneFieldParameter(int32_t inZone, int32_t inField);
// Sets a parameter to a UI value (absolute, no wrap) and refreshes it; nothing for null.
void SetAndRefresh(UIParameter* inParameter, int16_t inValue);
// Word inField of zone 0..3 of the current multi's zones chunk.
int16_t GetZoneWord(int32_t inZone, int32_t inField);

// One step of a layout: a word of a zone, or (zone kSlotStep) the slot-zone word inField.
struct ZoneLayoutStep
{
    static constexpr int8_t kSlotStep = -1;

    int8_t zone;
    int8_t field;
    int16_t value;

    int32_t ParameterIndex() const { return zone == kSlotStep ? field : ZoneWord(zone, field); }
};
static_assert(sizeof(ZoneLayoutStep) == 4, "a layout step is 4 bytes");

struct ZoneLayoutPreset
{
    static constexpr int32_t kStepCount = 28;
    static constexpr int32_t kCount = 5;

    const char* name;
    ZoneLayoutStep steps[kStepCount];

    // Layout 0..4 in the menu's order; null outside.
    static const ZoneLayoutPreset* Get(int32_t inIndex);
    // Every step whose parameter exists, in order; then nothing else.
    void Apply() const;
};

}  // namespace UC
