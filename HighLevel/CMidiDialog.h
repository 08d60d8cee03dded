// The MIDI page: for now it shows its name.
#pragma once

#include "HighLevel/PageStandIns.h"

namespace UC {

class CMidiDialog : public CNamedPage
{
public:
    CMidiDialog() : CNamedPage("CMidiDialog") {}
};

}  // namespace UC
