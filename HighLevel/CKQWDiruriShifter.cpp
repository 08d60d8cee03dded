// The frequency-shifter page.
#include "HighLevel/CKQWDiruriShifter.h"

#include "LowLevel/CRawImage.h"
#include "LowLevel/SkinColours.h"
#include "LowLevel/WidgetImages.h"

namespace UC {

namespace {

using P = ModulePagePiece;
using S = CKQWDiruriShifter;

// White captions, black-on-white value field with margin 1, knobs on the page grey.
constexpr ModulePageLook kShifterLook{S::kPageGrey, Palette::kWhite, Palette::kWhite, 3, Palette::kBlack,
                                      Palette::kWhite, 1, Palette::kBlack, Palette::kWhite};

// Captions carry -1 because they are not controls. The value field and the two knobs carry their
// enum index, the same one that kNavigation and kBindings use, so a new control needs an entry in
// each of the three tables.
const ModulePagePiece kPieces[] = {
    {P::kCaption, -1, 20, 23, 30, 12, "Scale", 0x40},
    {P::kValueField, S::kScale, 60, 23, 20, 12, "Exp", 0xC2},
    {P::kCaption, -1, 15, 42, 20, 12, "Amount", 0},
    {P::kCaption, -1, 15, 54, 20, 12, "of", 0},
    {P::kCaption, -1, 15, 66, 20, 12, "shift", 0},
    {P::kCaption, -1, 15, 96, 20, 12, "Mixture", 0},
    {P::kKnob, S::kAmount, 55, 42, 18, 0, nullptr, 0},
    {P::kKnob, S::kMixture, 55, 100, 18, 0, nullptr, 0},
};

// up, down, left, right: a vertical chain.
const ModulePageNav kNavigation[S::kNavCount] = {{-1, 1, -1, -1}, {0, 2, -1, -1}, {1, -1, -1, -1}};

// The module id in these rows and the one passed in Update() both come from kShifterModule, so
// changing the constant moves them together.
const ModulePageBinding kBindings[] = {
    {S::kScale, 9, S::kShifterModule}, {S::kAmount, 10, S::kShifterModule}, {S::kMixture, 11, S::kShifterModule}};

// The image is a function-local static: it is built at the first call and then outlives the pages,
// which hand its address to their CRawImageAlpha.
const AlphaImage& Picture()
{
    static const AlphaImage sImage = AsAlphaImage(GetWidgetImage(kImageFrequencyShifter));
    return sImage;
}

}  // namespace

CKQWDiruriShifter::CKQWDiruriShifter(CConnectionDialog* inConnectionDialog)
    : CModulePage(inConnectionDialog, 108, kNavCount, kShifterLook)
{
    SetTitle("Diruri Shifter", false);
    AddPieces(kPieces);
    CRawImageAlpha* picture = new CRawImageAlpha(&Picture());
    picture->SetBounds(Rect{0, 0, 24, 24});
    AddGraphicAt(5, 147, picture);
    SetNavigationTable(kNavigation);
}

void CKQWDiruriShifter::Update()
{
    BindControls(kShifterModule, kBindings);
}

}  // namespace UC
