// The multi's SLOTS page: for now it shows its name.
#pragma once

#include "HighLevel/PageStandIns.h"

namespace UC {

class CMultiDialog : public CNamedPage
{
public:
    CMultiDialog() : CNamedPage("CMultiDialog") {}
};

}  // namespace UC
