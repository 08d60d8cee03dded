// Page 9, PERF.
#include "HighLevel/ProgramModDialog.h"

#include "HighLevel/CGlobalSettings.h"
#include "HighLevel/CProgramRightMenuDialog.h"
#include "HighLevel/ProgramModLeftDialogDesktop.h"
#include "HighLevel/ProgramModLeftDialogKeyboard.h"
#include "HighLevel/ProgramPageParts.h"

namespace UC {

namespace {

// Assembles the PERF page from two alternative left parts and a menu, all created up front and
// kept for the life of the page. Update asks the global settings for the model each time and swaps
// the left parts by showing and hiding them, so a changed model takes effect at the next update.
constexpr int8_t kNone = -1;

// Registers the part both as a child drawn at y 4 and as navigation entry inEntry, with this page
// as its owner.
void PlacePart(CDialog* ioPage, int8_t inEntry, int16_t inX, CDialog* inPart, const NavigationRow& inMoves)
{
    ioPage->AddGraphicAt(inX, 4, inPart);
    ioPage->SetNavigation(inEntry, inPart, inMoves);
    inPart->SetOwner(ioPage);
    inPart->SetOpenOnFocus(true);
}

// A shown part is enabled and visible before it updates, and its own Update may then disable
// single controls. A hidden part is not updated.
void ShowPart(CDialog* inPart, bool inShown)
{
    if (inShown) {
        inPart->Enable();
        inPart->Show();
        inPart->Update();
    } else {
        inPart->Disable();
        inPart->Hide();
    }
}

}  // namespace

ProgramModDialog::ProgramModDialog()
    : mKeyboardPart(new ProgramModLeftDialogKeyboard(OnSubPageExit, this)),
      mDesktopPart(new ProgramModLeftDialogDesktop(OnSubPageExit, this)),
      mRightMenu(new CProgramRightMenuDialog(OnSubPageExit, this))
{
    SetBounds(Rect{0, 0, kProgramPageWidth, kProgramPageHeight});
    // Both left parts share one place; the hidden one is disabled, so the moves pass over it.
    InitNavigation(3, 1);
    // The moves chain 0, 1, 2 from left to right. With the keyboard part disabled, a move left
    // from the menu finds no enabled part.
    PlacePart(this, 0, 3, mKeyboardPart, NavigationRow{kNone, 1, kNone, kNone});
    PlacePart(this, 1, 3, mDesktopPart, NavigationRow{0, 2, kNone, kNone});
    PlacePart(this, 2, 225, mRightMenu, NavigationRow{1, kNone, kNone, kNone});
    mKeyboardPart->Disable();
    mKeyboardPart->Hide();
}

void ProgramModDialog::Update()
{
    const bool keyboard = CGlobalSettings::IsKeyboardModel();
    // The unused part is hidden first because both occupy the same place. The casts give the two
    // unrelated pointer types their common base.
    ShowPart(keyboard ? static_cast<CDialog*>(mDesktopPart) : mKeyboardPart, false);
    ShowPart(keyboard ? static_cast<CDialog*>(mKeyboardPart) : mDesktopPart, true);
    mRightMenu->Update();
}

void ProgramModDialog::Initialize()
{
    mKeyboardPart->Initialize();
    mDesktopPart->Initialize();
    mRightMenu->Initialize();
}

void ProgramModDialog::OnSubPageExit(uint8_t inCode, uint8_t inDetail, void* inContext)
{
    LeaveEditModeOnSubPageExit(inCode, inDetail, inContext);
}

}  // namespace UC
