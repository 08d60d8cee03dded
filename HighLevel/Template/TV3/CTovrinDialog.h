// The rack panel of the TV3 template; its mini panels and pages join with their own issue.
#pragma once

#include "LowLevel/CDialog.h"

namespace UC {

class CTovrinDialog : public CDialog
{
public:
    CTovrinDialog();
};

}  // namespace UC
