// The sequencer's GROOVE page: for now it shows its name.
#pragma once

#include "HighLevel/PageStandIns.h"

namespace UC {

class CSeqGrooveDialog : public CNamedPage
{
public:
    CSeqGrooveDialog() : CNamedPage("CSeqGrooveDialog") {}
};

}  // namespace UC
