// The sequencer's SEQ1 to SEQ3 pages, one per sequence: for now it shows its name.
#pragma once

#include <cstdint>

#include "HighLevel/PageStandIns.h"

namespace UC {

class CSeqEditDialog : public CNamedPage
{
public:
    explicit CSeqEditDialog(int32_t inIndex) : CNamedPage("CSeqEditDialog"), mIndex(inIndex) {}
    int32_t mIndex;
};

}  // namespace UC
