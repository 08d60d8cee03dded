// The Wexa placeholder page: a rounded panel saying "Work in progress...".
#include "HighLevel/Template/Wexa/CWexaWorkInProgress.h"

#include "LowLevel/CLabel.h"
#include "LowLevel/CShapes.h"
#include "LowLevel/Font.h"
#include "LowLevel/SkinColours.h"

namespace UC {

// Builds a fixed page with one navigation item, its background, whose four neighbours of -1 give
// the arrows nowhere to go; entering the page only updates that background.
CWexaWorkInProgress::CWexaWorkInProgress() : SynthModuleDialog(nullptr)
{
    InitNavigationNoWrap(1);
    mBackground = new CRoundedRectangle(Rect{0, 0, kWidth, kHeight}, gWexaModuleColor);
    AddGraphicAt(0, 0, mBackground);
    // As large as the background and in its colour, so the text is centred on the whole page.
    AddGraphicAt(0, 0, new CLabel("Work in progress...", kWidth, kHeight, Palette::kWhite, gWexaModuleColor,
                                  kSmallFontId, kAlignCentre, 0));
    SetWidth(kWidth);
    SetHeight(kHeight);
    SetNavigation(0, mBackground, NavigationRow{-1, -1, -1, -1});
}

void CWexaWorkInProgress::EnterDialog()
{
    mBackground->Update();
}

}  // namespace UC
