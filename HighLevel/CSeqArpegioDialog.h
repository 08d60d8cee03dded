// The sequencer's ARPEG. page: for now it shows its name.
#pragma once

#include "HighLevel/PageStandIns.h"

namespace UC {

class CSeqArpegioDialog : public CNamedPage
{
public:
    CSeqArpegioDialog() : CNamedPage("CSeqArpegioDialog") {}
};

}  // namespace UC
