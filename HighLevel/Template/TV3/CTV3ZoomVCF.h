// The TV3 zoom page of the low-pass filter: cut-off, resonance, slope, the envelope and LFO amounts and the envelope
// switch.
#pragma once

#include "HighLevel/Template/TV3/CTV3ZoomPage.h"

namespace UC {

class CTV3ZoomVCF : public CTV3ZoomPage
{
public:
    explicit CTV3ZoomVCF(CConnectionDialog* inUnused = nullptr, CConnectionDialog* inUnused2 = nullptr);
};

}  // namespace UC
