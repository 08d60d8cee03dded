// The program's MIXER page: for now it shows its name.
#pragma once

#include "HighLevel/PageStandIns.h"

namespace UC {

class CProgramMixerDialog : public CNamedPage
{
public:
    CProgramMixerDialog() : CNamedPage("CProgramMixerDialog") {}
};

}  // namespace UC
