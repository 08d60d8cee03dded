// Pages 12 and 13, LFO 1 and LFO 2: the mono LFO's part beside the program's right-hand menu.
#pragma once

#include <cstdint>

#include "LowLevel/CDialog.h"

namespace UC {

class CProgramLFOLeftDialog;
class CProgramRightMenuDialog;

class CProgramLFODialog : public CDialog
{
public:
    explicit CProgramLFODialog(int32_t inIndex);

    void Update() override;
    void Initialize() override;

    CProgramLFOLeftDialog* GetLeftPart() const { return mLeft; }
    CProgramRightMenuDialog* GetRightMenu() const { return mRightMenu; }

    int32_t mIndex;

private:
    CProgramLFOLeftDialog* mLeft;
    CProgramRightMenuDialog* mRightMenu;
};

}  // namespace UC
