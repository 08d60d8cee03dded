// What the program pages built of parts share.
#include "HighLevel/ProgramPageParts.h"

#include "HighLevel/CPresetManager.h"
#include "HighLevel/CProgramPreset.h"
#include "HighLevel/PageManager.h"
#include "LowLevel/CDialog.h"
#include "LowLevel/CDisplay.h"

namespace UC {

// Connects a two-part program page with its parts. A part reports through a callback, and code 0
// with a non-null context becomes SelectGraphic(-1) on the page. The context is cast without a
// type check, so it must have been a CDialog pointer when it became void*. Placing makes the page
// the owner of both parts, and the redraw routine repaints a dialog where it stands.
void LeaveEditModeOnSubPageExit(uint8_t inCode, uint8_t inDetail, void* inContext)
{
    (void)inDetail;
    if (inCode == 0 && inContext != nullptr)
        static_cast<CDialog*>(inContext)->SelectGraphic(-1);
}

int16_t* GetProgramWord(int32_t inSlot, int32_t inModule, int32_t inWord)
{
    CProgramPreset* program = CPresetManager::GetProgram(inSlot);
    return program != nullptr ? program->GetModuleWordPtr(inModule, inWord) : nullptr;
}

void PlaceProgramPageParts(CDialog* ioPage, CDialog* inLeft, CDialog* inRight)
{
    ioPage->SetBounds(Rect{0, 0, kProgramPageWidth, kProgramPageHeight});
    ioPage->InitNavigation(2, 1);
    ioPage->AddGraphicAt(3, 4, inLeft);
    ioPage->SetNavigation(0, inLeft, NavigationRow{-1, 1, -1, -1});
    inLeft->SetOwner(ioPage);
    inLeft->SetOpenOnFocus(true);
    ioPage->AddGraphicAt(225, 4, inRight);
    ioPage->SetNavigation(1, inRight, NavigationRow{0, -1, -1, -1});
    inRight->SetOwner(ioPage);
    inRight->SetOpenOnFocus(true);
}

void RedrawOnPageColour(CDialog* ioDialog)
{
    // A hidden or inactive dialog skips the fill, so the page colour does not cover what is shown
    // in its place.
    if (ioDialog->IsVisible() && ioDialog->IsActive()) {
        const Colour page = PageManager::GetInstance()->GetMenuColour(2);
        CDisplay::SetForegroundColour(page);
        CDisplay::SetBackgroundColour(page);
        CDisplay::DrawRectangle(ioDialog->GetBounds(), kDrawFill);
    }
    ioDialog->Draw();
}

}  // namespace UC
