// The rack panel of the ZR46 template; its mini panels and pages join with their own issue.
#pragma once

#include "LowLevel/CDialog.h"

namespace UC {

class CZR46Dialog : public CDialog
{
public:
    CZR46Dialog();
};

}  // namespace UC
