// The program's LFO 1 and LFO 2 pages, one per LFO index: for now it shows its name.
#pragma once

#include <cstdint>

#include "HighLevel/PageStandIns.h"

namespace UC {

class CProgramLFODialog : public CNamedPage
{
public:
    explicit CProgramLFODialog(int32_t inIndex) : CNamedPage("CProgramLFODialog"), mIndex(inIndex) {}
    int32_t mIndex;
};

}  // namespace UC
