// The tone-wheel organ page.
#include "HighLevel/CKalvexToneWheels.h"

#include "LowLevel/CShapes.h"
#include "LowLevel/DrawBar.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using T = CKalvexToneWheels;

// Builds the page in three layers, the upper controls, nine draw bars and the lower controls, and
// binds them in the same order. The bars are made in a loop because their indices, positions and
// parameter numbers are all regular. The bars are also listened to: when one changes beside the
// focused bar, ParameterChanged redraws it and then puts the focus frame back on top. That step
// relies on the bars having consecutive indices and consecutive parameters.
const ModulePagePiece kUpperPieces[] = {
    {P::kCaption, -1, 10, 18, 25, 12, "Range", 0x60},
    {P::kValueField, T::kRange, 15, 33, 20, 12, "Low", 0xA2},
    {P::kCaption, -1, 43, 18, 25, 12, "Coarse", 0x40},
    {P::kKnob, T::kCoarse, 53, 30, 6, 0, nullptr, 0},
    {P::kCaption, -1, 80, 18, 25, 12, "Fine", 0x40},
    {P::kKnob, T::kFine, 85, 30, 6, 0, nullptr, 0},
    {P::kCaption, -1, 111, 18, 25, 12, "Gain", 0x40},
    {P::kKnob, T::kGain, 116, 30, 6, 0, nullptr, 0},
    // The rail the bars hang from: filled, framed, rounded.
    {P::kFrame, -1, 8, 52, 126, 6, nullptr, 0x83, 0x0000, 0x0000},
};

// These pieces are apart from the upper ones so that the constructor can add the bars in between.
const ModulePagePiece kLowerPieces[] = {
    {P::kCaption, -1, 7, 146, 20, 10, "Hdns", 0x40},
    {P::kKnob, T::kHardness, 12, 157, 6, 0, nullptr, 0},
    {P::kCaption, -1, 33, 146, 20, 10, "Click", 0x60},
    {P::kKnob, T::kClick, 38, 157, 6, 0, nullptr, 0},
    {P::kCaption, -1, 60, 146, 20, 10, "Perc", 0x60},
    {P::kValueField, T::kPercussion, 61, 157, 23, 12, "", 0xA2},
    {P::kCaption, -1, 80, 146, 20, 10, "Lvl", 0x60},
    {P::kKnob, T::kPercussionLevel, 88, 157, 6, 0, nullptr, 0},
    {P::kCaption, -1, 108, 146, 20, 10, "Decay", 0x60},
    {P::kValueField, T::kPercussionDecay, 110, 157, 27, 12, "", 0xA2},
};

// The colour of each bar: brown, light grey and near black, as an organ's draw bars.
constexpr Colour kBrown = 0x7287;
constexpr Colour kLightGrey = 0x5AD6;
constexpr Colour kNearBlack = 0x14A5;
const Colour kBarColours[T::kBarCount] = {kBrown,  kBrown,     kLightGrey, kLightGrey, kNearBlack,
                                          kLightGrey, kNearBlack, kNearBlack, kLightGrey};

// up, down, left, right
const ModulePageNav kNavigation[T::kNavCount] = {
    {-1, 4, -1, 1},    // range
    {-1, 7, 0, 2},     // coarse
    {-1, 9, 1, 3},     // fine
    {-1, 12, 2, -1},   // gain
    {0, 13, -1, 5},    // bar 0
    {0, 13, 4, 6},     // bar 1
    {1, 14, 5, 7},     // bar 2
    {1, 15, 6, 8},     // bar 3
    {1, 15, 7, 9},     // bar 4
    {2, 16, 8, 10},    // bar 5
    {2, 16, 9, 11},    // bar 6
    {3, 17, 10, 12},   // bar 7
    {3, 17, 11, -1},   // bar 8
    {4, -1, -1, 14},   // hardness
    {6, -1, 13, 15},   // click
    {8, -1, 14, 16},   // percussion
    {9, -1, 15, 17},   // level
    {12, -1, 16, -1},  // decay
};

// The bars' parameters, 15 to 23, are bound in SetModule's loop; the gain's 25 and the hardness's
// 24 lie just beyond them.
const ModulePageBinding kUpperBindings[] = {{T::kRange, 7}, {T::kCoarse, 10}, {T::kFine, 9}, {T::kGain, 25}};
const ModulePageBinding kLowerBindings[] = {
    {T::kClick, 11}, {T::kPercussion, 12}, {T::kPercussionLevel, 13}, {T::kPercussionDecay, 14}, {T::kHardness, 24}};

}  // namespace

CKalvexToneWheels::CKalvexToneWheels(CConnectionDialog* inConnectionDialog)
    : CModulePage(inConnectionDialog, 145, kNavCount)
{
    SetTitle("ToneWheel", true);
    AddPieces(kUpperPieces);
    for (int32_t bar = 0; bar < kBarCount; ++bar) {
        mDrawBars[bar] = new DrawBar(mLook.mBackground, kBarColours[bar], 0);
        mDrawBars[bar]->SetId(static_cast<int8_t>(kFirstBar + bar));
        // Bars stand 14 apart from x = 8, so bar 8 is at 8 + 14 x 8 = 120, and nine steps of 14
        // make up the rail's width of 126.
        AddControl(static_cast<int8_t>(kFirstBar + bar), static_cast<int16_t>(8 + 14 * bar), 58, mDrawBars[bar]);
    }
    AddPieces(kLowerPieces);
    SetNavigationTable(kNavigation);
}

void CKalvexToneWheels::SetModule(int32_t inModuleId)
{
    BindModule(inModuleId, kUpperBindings);
    for (int32_t bar = 0; bar < kBarCount; ++bar) {
        const int8_t nav = static_cast<int8_t>(kFirstBar + bar);
        // Bar 0 gets parameter 15 and bar 8 gets 23. ParameterChanged reverses this mapping, so
        // the two have to change together.
        BindControl(nav, inModuleId, kFirstBarParameter + bar);
        ListenTo(nav);
    }
    BindControls(inModuleId, kLowerBindings);
}

void CKalvexToneWheels::ParameterChanged(UIParameter* inParameter, int16_t inValue)
{
    (void)inValue;
    // The index is copied because the focus is cleared and then restored from it below.
    const int32_t focus = mFocus;
    // With the focus outside the bars, no bar shares a column with the frame and nothing needs
    // repair.
    if (focus < kFirstBar || focus > kLastBar) {
        return;
    }
    // The changed bar redrew itself over the focus frame's shared column: draw the frame again.
    const int32_t changed = kFirstBar + inParameter->GetParameterId() - kFirstBarParameter;
    // Parameter 18 gives 4 + 18 - 15 = 7, which is bar 3; with the focus on bar 4, index 8, it is
    // the left neighbour and is redrawn. A change of the focused bar itself, or of one further
    // away, ends here.
    if (changed != focus - 1 && changed != focus + 1) {
        return;
    }
    // The order matters: the frame goes away first, the bar is drawn, and the frame comes last so
    // that the bar cannot cover it.
    SetFocus(kNoFocus, false);
    DrawControl(static_cast<int8_t>(changed));
    SetFocus(static_cast<int8_t>(focus), false);
}

}  // namespace UC
