// The LIVE page: for now it shows its name.
#pragma once

#include "HighLevel/PageStandIns.h"

namespace UC {

class CLivePage : public CNamedPage
{
public:
    CLivePage() : CNamedPage("CLivePage") {}
};

}  // namespace UC
