// Page 9, PERF: the program's performance controllers. The left part is the keyboard model's (with the
// ribbon) or the desktop model's, chosen at every update; the program's right-hand menu beside it.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CProgramRightMenuDialog;
class ProgramModLeftDialogDesktop;
class ProgramModLeftDialogKeyboard;

class ProgramModDialog : public CDialog
{
public:
    ProgramModDialog();

    // Shows, enables and updates the left part of the machine's model, hides and disables the other,
    // then updates the menu.
    void Update() override;
    void Initialize() override;
    // Code 0: the page (the context) leaves its edit mode; other codes do nothing.
    static void OnSubPageExit(uint8_t inCode, uint8_t inDetail, void* inContext);

    ProgramModLeftDialogKeyboard* GetKeyboardPart() const { return mKeyboardPart; }
    ProgramModLeftDialogDesktop* GetDesktopPart() const { return mDesktopPart; }
    CProgramRightMenuDialog* GetRightMenu() const { return mRightMenu; }

private:
    ProgramModLeftDialogKeyboard* mKeyboardPart;
    ProgramModLeftDialogDesktop* mDesktopPart;
    CProgramRightMenuDialog* mRightMenu;
};

}  // namespace UC
