// The sequencer's ALL page: for now it shows its name.
#pragma once

#include "HighLevel/PageStandIns.h"

namespace UC {

class CSeqAllDialog : public CNamedPage
{
public:
    CSeqAllDialog() : CNamedPage("CSeqAllDialog") {}
};

}  // namespace UC
