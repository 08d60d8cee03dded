// The TV3 zoom page of the arpeggiator: the rate and the lamp buttons of its range and mode.
#pragma once

#include "HighLevel/Template/TV3/CTV3ZoomPage.h"

namespace UC {

class CTV3ZoomARPEGGIO : public CTV3ZoomPage
{
public:
    explicit CTV3ZoomARPEGGIO(CConnectionDialog* inUnused = nullptr, CConnectionDialog* inUnused2 = nullptr);
};

}  // namespace UC
