// The ZR46 tone selector zoom page.
#include "HighLevel/Template/ZR46/CZR46Preset.h"
#include "LowLevel/PanelControls.h"

namespace UC {

namespace {

// Lays out 22 preset buttons and computes their navigation at compile time from their numbers
// alone. The constructor hands both tables to CZR46ZoomPage, which creates the buttons and
// registers them under those numbers. HandleEvent then swallows an enter press while a button has
// the focus and leaves other events to SynthModuleDialog.
constexpr Colour kYellow = 0x7F80;
constexpr Colour kGreen = 0x03E0;
constexpr int8_t kButtons = 22;

// Column by column, the upper (yellow, k) button before the lower (green, 11 + k) one.
constexpr ZR46Widget kWidgets[] = {
    Label(65, 5, "TONE SELECTOR", 20),
    PresetButton(35, 30, kYellow, 0, 0),   PresetButton(35, 42, kGreen, 11, 11),
    PresetButton(47, 30, kYellow, 1, 1),   PresetButton(47, 42, kGreen, 12, 12),
    PresetButton(59, 30, kYellow, 2, 2),   PresetButton(59, 42, kGreen, 13, 13),
    PresetButton(71, 30, kYellow, 3, 3),   PresetButton(71, 42, kGreen, 14, 14),
    PresetButton(83, 30, kYellow, 4, 4),   PresetButton(83, 42, kGreen, 15, 15),
    PresetButton(95, 30, kYellow, 5, 5),   PresetButton(95, 42, kGreen, 16, 16),
    PresetButton(107, 30, kYellow, 6, 6),  PresetButton(107, 42, kGreen, 17, 17),
    PresetButton(119, 30, kYellow, 7, 7),  PresetButton(119, 42, kGreen, 18, 18),
    PresetButton(131, 30, kYellow, 8, 8),  PresetButton(131, 42, kGreen, 19, 19),
    PresetButton(143, 30, kYellow, 9, 9),  PresetButton(143, 42, kGreen, 20, 20),
    PresetButton(155, 30, kYellow, 10, 10), PresetButton(155, 42, kGreen, 21, 21),
};

// Left and right chain all 22 buttons; up and down join the button pairs of a column.
struct PresetNeighbours
{
    NavigationRow mRows[kButtons];
    constexpr PresetNeighbours() : mRows()
    {
        for (int i = 0; i < kButtons; ++i) {
            const bool upper = i < 11;
            // Button 0 gets (-1, 11, -1, 1) and button 21 gets (10, -1, 20, -1). The left end
            // needs no test because 0 - 1 is already -1, while the right end does, or 21 would
            // point to 22, past the table. Right from 10 goes to 11, from the end of the upper row
            // to the start of the lower.
            mRows[i] = UpDownLeftRight(static_cast<int8_t>(upper ? -1 : i - 11), static_cast<int8_t>(upper ? i + 11 : -1),
                                       static_cast<int8_t>(i - 1), static_cast<int8_t>(i + 1 < kButtons ? i + 1 : -1));
        }
    }
};
constexpr PresetNeighbours kNeighbours;

constexpr ZR46PageLayout kLayout{200, 80, kWidgets, sizeof kWidgets / sizeof kWidgets[0], kNeighbours.mRows, kButtons, nullptr};

}  // namespace

CZR46Preset::CZR46Preset(CConnectionDialog*) : CZR46ZoomPage(nullptr, kLayout) {}

bool CZR46Preset::HandleEvent(int32_t inControlId, int32_t inValue)
{
    // A focus equal to mCount means the page's own node, so its press falls through to the base
    // class. Events with value 0 fall through too, whatever has the focus.
    if (inValue != 0 && (inControlId == PanelControl::kEnter || inControlId == PanelControl::kEncoderPush) && mFocus != mCount) {
        return true;
    }
    return SynthModuleDialog::HandleEvent(inControlId, inValue);
}

}  // namespace UC
