// The effect summary of an FX page.
#include "HighLevel/CFxSummary.h"

#include <cstdio>

#include "HighLevel/CPresetManager.h"
#include "HighLevel/EffectSlotRecord.h"
#include "HighLevel/PresetDisplayNames.h"
#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

constexpr Colour kBlack = 0x0000;
constexpr Colour kPanelColour = 0x4A93;
constexpr uint32_t kRoundedFill = 0x82;
constexpr uint32_t kLeftAligned = 0x20;
constexpr uint32_t kLeftFilled = 0x22;
constexpr int32_t kMargin = 3;
constexpr int16_t kSlotPitch = 52;

}  // namespace

// Everything is created and placed here once. Update later changes only the kind text, the on/off
// text and two colours of each slot, so it depends on the pointers kept in the member arrays.
CFxSummary::CFxSummary()
{
    mBounds.w = 90;
    mBounds.h = 175;
    AddGraphicAt(0, 0, new CRectangle(Rect{0, 0, 90, 175}, kPanelColour, kPanelColour, kRoundedFill));
    for (int32_t s = 0; s < kSlots; ++s) {
        // Slot s starts 52 below the one before: the boxes sit at 9, 61 and 113. Each is 48 high,
        // which leaves 4 between boxes, and the last ends at 161 inside the 175 of the panel.
        const int16_t y = static_cast<int16_t>(kSlotPitch * s);
        mBoxes[s] = new CRectangle(Rect{0, 0, 84, 48}, gFxColorSoft, gFxColorSoft, kRoundedFill);
        AddGraphicAt(3, static_cast<int16_t>(9 + y), mBoxes[s]);
        char text[8];
        std::snprintf(text, sizeof text, "FX%d:", static_cast<int>(s + 1));
        mFxLabels[s] = new CLabel(text, 60, 12, kBlack, kBlack, 1, kLeftAligned, kMargin);
        AddGraphicAt(5, static_cast<int16_t>(11 + y), mFxLabels[s]);
        // The empty kind here and the "Off" below are only starting values; the real state appears
        // with the first Update.
        mKindLabels[s] = new CLabel("", 79, 12, kBlack, gFxColorSoft, 2, kLeftFilled, kMargin);
        AddGraphicAt(5, static_cast<int16_t>(25 + y), mKindLabels[s]);
        mCircles[s] = new CCircle(5, kOffColour, kOffColour, 2);
        AddGraphicAt(5, static_cast<int16_t>(39 + y), mCircles[s]);
        mOnOffLabels[s] = new CLabel("Off", 60, 12, kOffColour, gFxColorSoft, 2, kLeftFilled, kMargin);
        AddGraphicAt(19, static_cast<int16_t>(39 + y), mOnOffLabels[s]);
    }
}

void CFxSummary::Update()
{
    // The program is looked up afresh on each call and nothing of it is kept, so a change of
    // program or of a slot shows only after another Update.
    const CProgramPreset* program = CPresetManager::GetProgram(CPresetManager::GetCurrentSlot());
    for (int32_t s = 0; s < kSlots; ++s) {
        const FxSlotState state = ReadFxSlotState(program, s);
        // A kind without a name (86 and above) leaves the label empty.
        const char* name =
            state.mKind >= 0 ? PresetDisplayNames::GetModuleKindShortName(static_cast<ModuleKind>(state.mKind)) : nullptr;
        mKindLabels[s]->SetText(name != nullptr ? name : "");
        // One colour serves both the circle and the text, so the two cannot disagree about the
        // state.
        const Colour colour = state.IsOn() ? kOnColour : kOffColour;
        mCircles[s]->mFillColour = colour;
        mOnOffLabels[s]->mTextColour = colour;
        mOnOffLabels[s]->SetText(state.IsOn() ? "On" : "Off");
    }
}

}  // namespace UC
