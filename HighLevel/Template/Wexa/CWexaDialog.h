// The rack panel of the Wexa template; its mini panels and pages join with their own issue.
#pragma once

#include "LowLevel/CDialog.h"

namespace UC {

class CWexaDialog : public CDialog
{
public:
    CWexaDialog();
};

}  // namespace UC
