// The ZR46 envelope page.
#include "HighLevel/CZR46Env_SINGLE.h"

#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using E = CZR46Env_SINGLE;

// Black captions on white; the rest of the family's look.
ModulePageLook EnvelopeLook()
{
    // Works on a copy, so the look of the other pages in the family stays as it is. The
    // constructor needs the result as a base argument, before the page itself exists.
    ModulePageLook look = CFamilyModulePage::Look(CFamilyModulePage::kZR46);
    look.mCaptionText = Palette::kBlack;
    return look;
}

// One row per level or time slider; the y of 22 is shared and given in the constructor's loop.
struct SliderPlace
{
    int8_t mNav;
    int16_t mX;
    int32_t mScheme;
};
// The sliders stand 25 apart, from x 7 to x 107. Their captions in kPieces start 5 further left,
// so move both together.
const SliderPlace kSliders[] = {
    {E::kInitialLevel, 7, 5}, {E::kAttackLevel, 32, 5}, {E::kAttack, 57, 5}, {E::kDecay, 82, 5}, {E::kRelease, 107, 1}};

const ModulePagePiece kPieces[] = {
    {P::kCaption, -1, 2, 70, 30, 12, "IL", 0x40},
    {P::kCaption, -1, 27, 70, 30, 12, "AL", 0x40},
    {P::kCaption, -1, 52, 70, 30, 12, "A", 0x40},
    {P::kCaption, -1, 77, 70, 30, 12, "D", 0x40},
    {P::kCaption, -1, 102, 70, 30, 12, "R", 0x40},
    {P::kCaption, -1, 50, 89, 30, 12, "Slope:", 0x40},
    {P::kCaption, -1, 23, 100, 20, 12, "A", 0x40},
    {P::kCaption, -1, 56, 100, 20, 12, "D", 0x40},
    {P::kCaption, -1, 89, 100, 20, 12, "R", 0x40},
    {P::kKnob, E::kAttackSlope, 24, 113, 9, 0, nullptr, 0},
    {P::kKnob, E::kDecaySlope, 57, 113, 9, 0, nullptr, 0},
    {P::kKnob, E::kReleaseSlope, 90, 113, 9, 0, nullptr, 0},
    {P::kCaption, -1, 45, 151, 30, 12, "Sustain:", 0x40},
};

// up, down, left, right; an entry naming the control itself is no neighbour.
const ModulePageNav kNavigation[E::kNavCount] = {
    {-1, 5, -1, 1}, {-1, 5, 0, 2}, {-1, 6, 1, 3}, {-1, 7, 2, 4}, {-1, 7, 3, -1},
    {0, 8, -1, 6},  {2, 8, 5, 7},  {3, 8, 6, -1}, {7, -1, -1, -1},
};

// The parameter numbers follow no order (decay slope is 19, release slope 16), so a row must keep
// its control and number together.
const ModulePageBinding kBindings[] = {{E::kInitialLevel, 14}, {E::kAttackLevel, 13}, {E::kAttack, 8},
                                       {E::kDecay, 9},         {E::kRelease, 10},     {E::kAttackSlope, 12},
                                       {E::kDecaySlope, 19},   {E::kReleaseSlope, 16}, {E::kSustain, 18}};

}  // namespace

CZR46Env_SINGLE::CZR46Env_SINGLE(CConnectionDialog* inConnectionDialog)
    : CFamilyModulePage(inConnectionDialog, 135, kNavCount, kZR46, EnvelopeLook())
{
    SetTitle("Envelope", true);
    for (const SliderPlace& slider : kSliders) {
        AddZR46Slider(slider.mNav, slider.mX, 22, slider.mScheme);
    }
    AddPieces(kPieces);
    // Added by itself because it takes its own white on black colours, which the rows of kPieces
    // do not give. Its y of 151 matches the "Sustain:" caption.
    AddValueField(kSustain, 87, 151, 20, 12, "", Palette::kWhite, Palette::kBlack, 0xA2);
    AddFamilyPicture();
    // Moves are not symmetric: down from release reaches the release slope, but up from there goes
    // to decay.
    SetNavigationTable(kNavigation);
}

void CZR46Env_SINGLE::SetModule(int32_t inModuleId)
{
    BindModule(inModuleId, kBindings);
}

}  // namespace UC
