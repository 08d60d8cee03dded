// The Wexa filter page.
#include "HighLevel/CWexaVcf.h"

#include "LowLevel/SimpleGraphicControl.h"
#include "LowLevel/SkinColours.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using F = CWexaVcf;

// Stacks a type field and three sliders on a narrow page, each slider under its own caption, and
// binds them to the module in SetModule. The constructor adds captions and sliders in turn from
// top to bottom, and Update refreshes the four controls from an explicit list.
constexpr int16_t kWidth = 80;
constexpr int16_t kTypeWidth = 32;

const ModulePagePiece kCaptions1[] = {
    {P::kCaption, -1, 12, 54, 32, 10, "Filter Freq.", 0x40},
    {P::kCaption, -1, 10, 62, 32, 10, "10 100 1k 10k", 0x40},
};
// Captions sit 9 above their slider: 87 here for the slider at 96, and 112 for the one at 121.
const ModulePagePiece kCaptions2[] = {{P::kCaption, -1, 16, 87, 32, 10, "Fine Tune", 0x40}};
const ModulePagePiece kCaptions3[] = {{P::kCaption, -1, 14, 112, 32, 10, "Resonance", 0x40}};

// up, down, left, right: a vertical chain.
const ModulePageNav kNavigation[F::kNavCount] = {{-1, 1, -1, -1}, {0, 2, -1, -1}, {1, 3, -1, -1}, {2, -1, -1, -1}};

const ModulePageBinding kBindings[] = {{F::kType, 11}, {F::kFrequency, 7}, {F::kFine, 9}, {F::kResonance, 8}};

}  // namespace

CWexaVcf::CWexaVcf(CConnectionDialog* inConnectionDialog) : CFamilyModulePage(inConnectionDialog, kWidth, kNavCount, kWexa)
{
    SetTitle("Filter", true);
    AddCaption(0, 25, kWidth, 12, "Type", Palette::kBlack, Palette::kWhite, 0x40);
    // Centres the field: (80 - 32) / 2 puts it at x 24.
    AddValueField(kType, (kWidth - kTypeWidth) / 2, 38, kTypeWidth, 10, "LP 24", Palette::kBlack, Palette::kWhite,
                  0xC2);
    AddPieces(kCaptions1);
    AddWexaSlider(kFrequency, 16, 71, false);
    AddPieces(kCaptions2);
    AddWexaSlider(kFine, 16, 96, false);
    AddPieces(kCaptions3);
    AddWexaSlider(kResonance, 16, 121, false);
    AddFamilyPicture();
    SetNavigationTable(kNavigation);
}

void CWexaVcf::SetModule(int32_t inModuleId)
{
    BindModule(inModuleId, kBindings);
}

void CWexaVcf::Update()
{
    // A control added to the page must be added to this list too, or Update passes it by.
    for (int8_t nav : {kFrequency, kFine, kResonance, kType}) {
        GetControl(nav)->Update();
    }
}

}  // namespace UC
