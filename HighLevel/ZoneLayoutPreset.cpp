// The zone words of the current multi as top-level parameters, and the five zone layouts.
#include "HighLevel/ZoneLayoutPreset.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/UIParameter/UIParameterManager.h"

namespace UC {

namespace {

// A layout as its table row: the channels, which zones are on, the key ranges and the slot zones.
struct ZoneLayoutRow
{
    const char* name;
    int16_t channels[kZoneCount];
    int16_t active[kZoneCount];
    int16_t low[kZoneCount];
    int16_t high[kZoneCount];
    // Indexed by slot, not by zone, unlike the arrays above: {1, 2, 1, 2} alternates the four
    // slots between two zones.
    int16_t slotZones[kZoneCount];
};

constexpr int16_t kNoTranspose = 24;
constexpr int16_t kLocalOn = 1;

// In the splits, the ranges of the active zones meet without gap or overlap: three zones take 0 to
// 47, 48 to 71 and 72 to 127. Zones that are off still get a full range.
constexpr ZoneLayoutRow kRows[ZoneLayoutPreset::kCount] = {
    {"Layer (1 zone)", {1, 2, 3, 4}, {1, 0, 0, 0}, {0, 0, 0, 0}, {127, 127, 127, 127}, {1, 1, 1, 1}},
    {"Split (2 zones)", {1, 1, 1, 1}, {1, 1, 0, 0}, {0, 60, 0, 0}, {59, 127, 127, 127}, {1, 2, 1, 2}},
    {"Split (3 zones)", {1, 1, 1, 1}, {1, 1, 1, 0}, {0, 48, 72, 0}, {47, 71, 127, 127}, {1, 2, 3, 1}},
    {"Split (4 zones)", {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 48, 60, 72}, {47, 59, 71, 127}, {1, 2, 3, 4}},
    {"Multitimbral", {1, 2, 3, 4}, {1, 1, 1, 1}, {0, 0, 0, 0}, {127, 127, 127, 127}, {1, 2, 3, 4}},
};

// Per zone: MIDI channel, Local, Active, LoNote, HiNote, Transpose; then the four slot zones.
constexpr ZoneLayoutPreset Expand(const ZoneLayoutRow& inRow)
{
    // Four zones of six steps and four slot steps make 28, which must equal kStepCount. As the
    // tables are constexpr, a step too many fails to compile.
    ZoneLayoutPreset preset{inRow.name, {}};
    int32_t step = 0;
    for (int8_t zone = 0; zone < kZoneCount; ++zone) {
        preset.steps[step++] = {zone, kZoneMidiChannel, inRow.channels[zone]};
        preset.steps[step++] = {zone, kZoneLocal, kLocalOn};
        preset.steps[step++] = {zone, kZoneActive, inRow.active[zone]};
        preset.steps[step++] = {zone, kZoneLoNote, inRow.low[zone]};
        preset.steps[step++] = {zone, kZoneHiNote, inRow.high[zone]};
        preset.steps[step++] = {zone, kZoneTranspose, kNoTranspose};
    }
    // The slot steps come last, at 24 to 27, and carry their parameter index directly in the field
    // member.
    for (int8_t slot = 0; slot < kZoneCount; ++slot)
        preset.steps[step++] = {ZoneLayoutStep::kSlotStep, static_cast<int8_t>(kSlotZoneWord + slot), inRow.slotZones[slot]};
    return preset;
}

constexpr ZoneLayoutPreset kPresets[ZoneLayoutPreset::kCount] = {
    Expand(kRows[0]), Expand(kRows[1]), Expand(kRows[2]), Expand(kRows[3]), Expand(kRows[4]),
};

}  // namespace

UIParameter* GetZoneParameter(int32_t inIndex)
{
    return UIParameterManager::GetInstance()->GetUIParameter(SYSEX_TARGET_TOP_LEVEL, MODULE_ID_ZONES, inIndex);
}

UIParameter* GetZoneFieldParameter(int32_t inZone, int32_t inField)
{
    return GetZoneParameter(ZoneWord(inZone, inField));
}

void SetAndRefresh(UIParameter* inParameter, int16_t inValue)
{
    if (inParameter == nullptr)
        return;
    inParameter->SetValue(inValue, 0, 0, false);
    inParameter->Refresh(false, 0);
}

// Reads the stored word without going through a parameter, so it also works where none exists.
// Neither index is checked.
int16_t GetZoneWord(int32_t inZone, int32_t inField)
{
    return CPresetManager::GetCurrentMulti().mZonesChunk[ZoneWord(inZone, inField)];
}

// The result points into a constant table; the caller must not delete it.
const ZoneLayoutPreset* ZoneLayoutPreset::Get(int32_t inIndex)
{
    return inIndex >= 0 && inIndex < kCount ? &kPresets[inIndex] : nullptr;
}

// A step without a parameter is passed over by the null check in SetAndRefresh, so one table
// serves both models. Redrawing the zones page is left to the caller.
void ZoneLayoutPreset::Apply() const
{
    for (const ZoneLayoutStep& step : steps)
        SetAndRefresh(GetZoneParameter(step.ParameterIndex()), step.value);
}

}  // namespace UC
