// Page 11, VORTAN: the Vortan page beside the program's right-hand menu.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CProgramVortanLeftDialog;
class CProgramRightMenuDialog;

class CProgramVortanDialog : public CDialog
{
public:
    CProgramVortanDialog();

    void Update() override;
    void Initialize() override;
    // Code 0: the container (the context) leaves its edit mode; other codes do nothing.
    static void OnSubPageExit(uint8_t inCode, uint8_t inDetail, void* inContext);

    CProgramVortanLeftDialog* GetLeftPage() const { return mLeftPage; }
    CProgramRightMenuDialog* GetRightMenu() const { return mRightMenu; }

private:
    CProgramVortanLeftDialog* mLeftPage;
    CProgramRightMenuDialog* mRightMenu;
};

}  // namespace UC
